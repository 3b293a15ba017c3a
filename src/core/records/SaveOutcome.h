#pragma once

// How saving a record dialog ended, as the dialog needs to know it.

enum class SaveOutcome {
    Invalid,    // a message was shown; the dialog stays open, nothing written
    Written,    // the deciding statement succeeded; the dialog closes
    NotWritten, // a statement failed or was refused; the dialog closes
};
