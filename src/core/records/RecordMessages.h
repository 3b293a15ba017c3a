#pragma once

// The messages that the record dialogs share, exactly as the person sees
// them (the spelling of "registerd" included).

#include <QString>

inline const QString kIdMandatory = QStringLiteral("ID is mandatory!");
inline const QString kNameMandatory = QStringLiteral("Name is mandatory!");
inline const QString kWrongIdLength = QStringLiteral("Wrong ID Length");
inline const QString kAlreadyRegistered = QStringLiteral("Already registerd ID. Input new ID.");
