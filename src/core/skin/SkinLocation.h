#pragma once

// Where the enrolment dialog's skin lives. The install folder is the value
// PATH of the system-wide settings of organisation "Keyrune", with Windows
// separators ("\") turned into "/". Without that value, or with an empty
// one, it is the program's own folder when that holds "Data/ucf.usi" (a
// program run from its build tree), else <program folder>/../share/vigilo
// when that holds it (an installation moved to another prefix), else the
// installed data folder (<prefix>/share/vigilo). The skin file is
// "<install folder>/Data/ucf.usi".
// User-interface thread only (QSettings, the application's folder).

#include <QString>

QString installFolder();
// The install folder used without a PATH value, for a program in programFolder.
QString defaultInstallFolder(const QString &programFolder);
QString enrolmentSkinPath();

inline const QString kSkinFileBelowInstall = QStringLiteral("Data/ucf.usi");
