/*
 * Asks about a card number already in use, then about missing fingerprints, and reports whether
 * the save may go on. The card question rests on a lookup in tUser that leaves out the record's
 * own ID and one further ID; the fingerprint question needs the record alone. Nothing is written
 * here: a No just returns false to the caller.
 */
#include "core/records/UserSaveWarnings.h"

#include "core/app/Prompter.h"
#include "core/db/DbHelpers.h"
#include "core/records/UserIds.h"

#include <string>
#include <vector>

namespace
{

bool saveAnyway(const QString &text)
{
    return showMessage(text, PromptIcon::Warning, PromptButtons::YesNo) == PromptAnswer::Yes;
}

} // namespace

std::optional<CardHolder> OtherCardHolder(const UserRecord &record, int alsoSelf)
{
    if (record.cardnum.isEmpty())
        return std::nullopt;
    SQLINTEGER id = 0;
    std::vector<char> first(TextBufferSize(kUserNameLength), '\0');
    std::vector<char> last(TextBufferSize(kUserNameLength), '\0');
    const ColumnDesc columns[] = {
        {"id", SQL_C_LONG, &id, 0, nullptr},
        {"fname", SQL_C_CHAR, first.data(), static_cast<SQLLEN>(first.size()), nullptr},
        {"lname", SQL_C_CHAR, last.data(), static_cast<SQLLEN>(last.size()), nullptr}};
    // The card number is bound as a parameter because it is text; the IDs are integers. With
    // several holders, the ordering makes the lowest ID the one named.
    const std::string condition = "cardnum = ? and id <> " + std::to_string(record.id) +
                                  " and id <> " + std::to_string(alsoSelf) + " order by id";
    if (SelectWhereBound("tUser", condition, record.cardnum.toStdString(), columns) !=
        SelectResult::Row)
        return std::nullopt;
    const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(first.data()),
                                                     QString::fromUtf8(last.data()));
    // Trimmed so that a missing name leaves no stray blank: two empty names give an empty text,
    // which CardHeldText tests for.
    return CardHolder{id, name.trimmed()};
}

QString CardHeldText(const QString &cardNumber, const CardHolder &holder)
{
    const QString who = holder.name.isEmpty()
                            ? UserIdText(holder.id)
                            : QStringLiteral("%1 (%2)").arg(UserIdText(holder.id), holder.name);
    return QStringLiteral("Card number %1 is already held by user %2.\nSave anyway?")
        .arg(cardNumber, who);
}

QString NoFingerprintText(int id)
{
    return QStringLiteral("User %1 has no enrolled fingerprint.\nSave anyway?").arg(UserIdText(id));
}

bool PassUserSaveWarnings(const UserRecord &record, int alsoSelf, bool askEnrolment)
{
    // A No here ends the check, so the fingerprint question is not put.
    if (const std::optional<CardHolder> holder = OtherCardHolder(record, alsoSelf))
        if (!saveAnyway(CardHeldText(record.cardnum, *holder)))
            return false;
    if (askEnrolment && record.validtype == kFingerprintAccess &&
        EnrolledFingerprintCount(record.fpdata) == 0)
        return saveAnyway(NoFingerprintText(record.id));
    return true;
}
