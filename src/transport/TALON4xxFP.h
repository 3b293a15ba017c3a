#pragma once

/* The transport library's three entry points, with C linkage. Each returns 1
 * for success and 0 for failure (FPUSBSend: see below). FPUSBSend carries one
 * request to the lock and one reply back; the reply buffer must hold 524288
 * bytes, and the reply length is written only when the lock reports one, so
 * the caller sets it to 0 first. FPUSBInit and FPUSBExit open and close a
 * session; the program never calls them. Calls are serialised inside the
 * library; a call that never returns (a lock that never answers) holds up
 * the next one. */

#include <stdint.h>

#define TALON4XXFP_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

TALON4XXFP_EXPORT int32_t FPUSBInit(void);
TALON4XXFP_EXPORT int32_t FPUSBExit(void);
/* 1 when the exchange ran (including a refused transfer status, which leaves
 * *replyLength untouched), 0 on failure. */
TALON4XXFP_EXPORT int32_t FPUSBSend(const uint8_t *request, int32_t requestLength, uint8_t *reply,
                                    int32_t *replyLength);

#ifdef __cplusplus
}
#endif
