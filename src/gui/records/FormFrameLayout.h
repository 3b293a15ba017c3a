#pragma once

// The layout of the record form views on resize: every child widget moves
// by one offset, so that the form's frame is centred horizontally in the
// view, but never left of the view's left edge, and its top lies 70 pixels
// below the view's top. User-interface thread only.

class QWidget;

void centreOnFrame(QWidget &view, const QWidget &frame);
