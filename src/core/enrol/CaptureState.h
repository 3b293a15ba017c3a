#pragma once

// Where the enrolment procedure stands. Start and Cancel pressed while a
// capture runs only record their request; the capture loop ends at its
// next message dispatch and the enrolment then finishes as asked.

enum class CaptureState { Idle, FirstCapture, SecondCapture, OkRequested, CancelRequested };
