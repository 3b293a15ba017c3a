#pragma once

// The program's own pictures (banner, facility). Decoding them is the
// largest single cost of start-up, so preloadProgramPictures() starts it on
// a worker thread as the program starts, where it overlaps the database
// connection and the library binding; programPicture() waits for it. The
// application calls finishProgramPictures() before it goes away, so that no
// decoding outlives it. All three are called on the user-interface thread;
// the worker only decodes.

#include <QPixmap>

enum class ProgramPicture { Banner, Facility };

void preloadProgramPictures();
QPixmap programPicture(ProgramPicture which);
void finishProgramPictures();
