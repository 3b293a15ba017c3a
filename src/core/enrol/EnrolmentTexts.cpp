/*
 * Maps finger slots, registration levels and scanner status codes to the names, limits and
 * messages that enrolment shows. Slots count from 0 while the item names count from 1, and the
 * conversion in both directions goes through the same name builder.
 */
#include "core/enrol/EnrolmentTexts.h"

#include <algorithm>
#include <array>

namespace
{
const QString kButtonPrefix = QStringLiteral("BUTTON_F");
const QString kMarkPrefix = QStringLiteral("TEXT_F");
} // namespace

QString SlotButtonName(int slot)
{
    return kButtonPrefix + QString::number(slot + 1);
}

QString SlotMarkName(int slot)
{
    return kMarkPrefix + QString::number(slot + 1);
}

int SlotOfButton(const QString &name)
{
    for (int slot = 0; slot < kFingerSlots; ++slot) {
        // Comparing with the built names demands an exact match: "BUTTON_F10" gives 9, while
        // "BUTTON_F01" and "BUTTON_F11" give -1.
        if (name == SlotButtonName(slot))
            return slot;
    }
    return -1;
}

QString HeaderText(const QString &userIdText, int enrolled, int maximum)
{
    // Both arguments go into one arg call, so a "%2" inside the id text would not be replaced.
    return QStringLiteral("Fingerprint for %1 %2")
        .arg(userIdText, QString::asprintf("(%d/%d)", enrolled, maximum));
}

QString RegisteredElsewhereText(int ownerId)
{
    return QStringLiteral("This Fingerprint has been registered. (ID : %1)").arg(ownerId);
}

QString QualityMarkText(int quality)
{
    return QString::asprintf("%d%%", quality);
}

int QualityThreshold(int registrationLevel)
{
    static constexpr std::array<int, 9> kThresholds{30, 30, 20, 25, 30, 35, 40, 45, 50};
    // Keeps the index inside the table: level 12 becomes 8 and gives 50, level -1 becomes 0 and
    // gives 30. The values are not ascending throughout, as level 2 has the lowest, 20.
    const int level = std::clamp(registrationLevel, 0, static_cast<int>(kThresholds.size()) - 1);
    return kThresholds[static_cast<std::size_t>(level)];
}

StatusFeedback FeedbackForStatus(int status, CapturePhase phase)
{
    // Only 12 and 54 depend on the phase, and only 9, 10 and 11 set a mark. An unlisted status
    // gives two empty texts.
    switch (status) {
    case 1:
        return {QStringLiteral("move to left-upper"), {}};
    case 2:
        return {QStringLiteral("move to upper"), {}};
    case 3:
    case 33:
    case 34:
        return {QStringLiteral("move to right-upper"), {}};
    case 4:
        return {QStringLiteral("move to left"), {}};
    case 5:
        return {QStringLiteral("move to right"), {}};
    case 6:
        return {QStringLiteral("move to left-lower"), {}};
    case 7:
        return {QStringLiteral("move to lower"), {}};
    case 8:
        return {QStringLiteral("move to right-lower"), {}};
    case 9:
        return {QStringLiteral("in case below 70% fingerprint region"), QStringLiteral("small")};
    case 10:
        return {QStringLiteral("There are too much moisture on a fingerprint"),
                QStringLiteral("WET")};
    case 11:
        return {QStringLiteral("Fingerprint is too dry"), QStringLiteral("DRY")};
    case 12:
    case 54:
        return {phase == CapturePhase::First ? kPlaceFingerText : kPlaceFingerAgainText, {}};
    case 32:
        return {QStringLiteral("Fingerprint is not correctly punched"), {}};
    case 40:
        return {QStringLiteral("Time out"), {}};
    default:
        return {};
    }
}
