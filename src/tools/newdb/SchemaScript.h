#pragma once

// Splits a schema file into its statements: a statement ends with a
// semicolon at the end of a line; lines that start with "--" are comments.
// The schema files keep to that form.

#include <QString>
#include <QStringList>

QStringList SchemaStatements(const QString &script);
