#pragma once

// The PC fingerprint scanner library. The program initialises it once at
// start-up and releases it once at shut-down; enrolment opens the scanner,
// captures images, extracts 400-byte templates and matches them in
// between. Every operation goes to one backend (FpmBackend.h), chosen by a
// setting when the library is initialised or installed by a test. Not
// thread-safe: called on the user-interface thread.

#include <cstdint>
#include <memory>

class FpmBackend;

inline constexpr int kFpmOk = 0;
inline constexpr int kFpmNoScanner = 1;      // the scanner could not be opened
inline constexpr int kFpmNotInitialised = 2; // release without initialisation

// Capture and extraction statuses (what the enrolment tells the operator).
// Where to move the finger when its print is cut by an edge of the sensor,
// in the image as the enrolment shows it (up = towards the first row).
inline constexpr int kFpmMoveLeftUp = 1;
inline constexpr int kFpmMoveUp = 2;
inline constexpr int kFpmMoveRightUp = 3;
inline constexpr int kFpmMoveLeft = 4;
inline constexpr int kFpmMoveRight = 5;
inline constexpr int kFpmMoveLeftDown = 6;
inline constexpr int kFpmMoveDown = 7;
inline constexpr int kFpmMoveRightDown = 8;
inline constexpr int kFpmSmallPrint = 9; // the print covers too little of the sensor
inline constexpr int kFpmTooWet = 10;
inline constexpr int kFpmTooDry = 11;
inline constexpr int kFpmNoFinger = 12;   // no finger, or no usable print: place it again
inline constexpr int kFpmDeviceGone = 13; // the scanner went away; open it again
inline constexpr int kFpmTimeOut = 40;

// Results of FPMMatchForRegister and FPMIdentify when the prints differ.
inline constexpr int kFpmNoMatch = 32;
// A template or record that is not one of ours, or arguments out of range.
inline constexpr int kFpmBadTemplate = 50;

// Sizes the enrolment relies on.
inline constexpr int kFpmDeviceInfoSize = 40;
inline constexpr int kFpmTemplateSize = 400;

// Opens the library's backend (the one installed, else the configured one);
// the argument is reserved and passed as 0. Returns kFpmOk on success; a
// second call while initialised succeeds without reopening. A backend that
// fails to open is dropped.
int FPMInitLibrary(int reserved);
// Closes the backend and drops it, so that the next initialisation starts
// from the configuration (or a backend installed meanwhile). Returns
// kFpmNotInitialised when it was not open.
int FPMExitLibrary();

// Fills a kFpmDeviceInfoSize-byte record; 0 = a scanner is present, and
// then the int32 at byte 8 is the image width, the int32 at byte 12 the
// image height.
int FPMGetDeviceInfo(std::uint8_t *info);
int FPMOpenDevice(int reserved);
void FPMCloseDevice();
void FPMSetLiveDetect(int on);

// Captures one image of width × height 8-bit grey levels into `image`.
// `window` is the pane that shows the capture (opaque here, may be null);
// `timeout` is in tenths of a second. 0 = one image captured, otherwise a
// status code (finger position, moisture, dryness, no finger, time-out).
int FPMGetLiveImageEx(std::uint8_t *image, int reserved1, void *window, int timeout, int reserved2,
                      int liveDetect);

// Extracts a kFpmTemplateSize-byte template from an image; the low byte of
// `quality` is the image quality in percent. 0 = template written.
int FPMGetMinutiaeEx(const std::uint8_t *image, std::uint8_t *templ, std::int32_t *quality);

// 0 = the two templates are of one finger at `level` (1 lowest .. 9
// highest); kFpmNoMatch = they are not; other = status code.
int FPMMatchForRegister(const std::uint8_t *first, const std::uint8_t *second, int level);

// Compares an 800-byte record (two templates) against `count` stored
// records of `templatesPerRecord` templates each. 0 or kFpmNoMatch with
// *index >= 0 = the record at *index matches; any other result = no match.
int FPMIdentify(const std::uint8_t *record, int level, int count, int templatesPerRecord,
                const std::uint8_t *records, std::int32_t *index);

// Replaces the backend (tests script the scanner with it), closing an open
// one. The library takes it over; the next FPMInitLibrary opens it.
void FPMInstallBackend(std::unique_ptr<FpmBackend> backend);
