/*
 * Splits a card read in two steps: ReadCardSerial talks to the device and keeps the raw outcome,
 * and TakeCardRead then turns that outcome into a card number or a message.
 */
#include "core/records/CardReading.h"

#include "core/app/Prompter.h"
#include "core/records/CardNumber.h"
#include "vhmlib/CUSB.h"

#include <QCoreApplication>

CardSerialRead ReadCardSerial()
{
    CUSB reader;
    unsigned char info[4] = {};
    reader.Init(0, info);
    QCoreApplication::processEvents();
    CardSerialRead read;
    read.result = reader.ReadSerial(read.serial.data(), &read.length, 1);
    read.kind = reader.readerKind();
    return read;
}

CardReading TakeCardRead(const CardSerialRead &read)
{
    switch (read.result) {
    case kCardRead:
        return {CardNumberFromSerial(read.kind, read.serial, read.length), false};
    case kCardNoBoard:
        showMessage(QStringLiteral("Please Board Initialize."));
        return {{}, true};
    case kCardNoDevice:
        showMessage(QStringLiteral("This Device does not support."));
        return {{}, true};
    case kCardNoFirmware:
        showMessage(QStringLiteral("This Firmware does not support."));
        return {{}, true};
    default:
        // Any other result gives an empty number without a message, and deviceCondition stays
        // false so that the caller can tell it from a device problem.
        return {};
    }
}
