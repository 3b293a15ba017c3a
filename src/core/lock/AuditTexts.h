#pragma once

// The texts that the audit trail shows for the lock's event codes: mode and
// type text of a record's mode and type codes, and the result text. Pure
// functions, usable from any thread.

#include <QString>

#include <cstdint>

struct AuditEventTexts {
    QString mode;
    QString type;
};

// The mode table first (which may set a type text), then the type table
// (which may replace it, and for type 0x05 replaces the mode text).
AuditEventTexts auditEventTexts(std::uint8_t mode, std::uint8_t type);

// "OK" for 0, "No Access" for 0x63, "NG" otherwise.
QString auditResultText(std::uint8_t result);

// Results that name a user: accepted (0) and access refused (0x63).
bool auditResultNamesUser(std::uint8_t result);
