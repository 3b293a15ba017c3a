/*
 * Translates the lock's event codes into display texts. The code tables are expanded on first use
 * into arrays with an entry for every possible byte, so later calls index them directly without a
 * search or a bounds check. The mode and type codes are looked up together because each can affect
 * the other's text, while the result code is handled on its own.
 */
#include "core/lock/AuditTexts.h"

#include <QCoreApplication>

#include <array>

namespace
{

constexpr std::uint8_t kModeMasterNumber = 0x23;
constexpr std::uint8_t kModeInitialPassword = 0x49;
constexpr std::uint8_t kTypePassword = 0x04;
constexpr std::uint8_t kTypeTotalDelete = 0x05;
constexpr std::uint8_t kResultAccepted = 0x00;
constexpr std::uint8_t kResultRefused = 0x63;

struct CodeText {
    std::uint8_t code;
    const char *text;
};

// A row can supply a type text along with the mode text; auditEventTexts() decides whether it is
// shown.
struct ModeRow {
    std::uint8_t code;
    const char *mode;
    const char *type; // nullptr: sets no type text
};

// The rows are copied into arrays indexed by code, so their order does not matter, but a repeated
// code would overwrite the earlier row's mode text.
constexpr ModeRow kModes[] = {
    {0x10, "Modify GGM", nullptr},
    {0x23, "Identification", "Master Number"},
    {0x30, "Identification", nullptr},
    {0x31, "First Verify", nullptr},
    {0x32, "Second Verify", nullptr},
    {0x33, "Third Verify", nullptr},
    {0x39, "MISCHIEF", nullptr},
    {0x40, "Delete", "Individual Delete"},
    {0x44, "Menu", nullptr},
    {0x47, "Menu", "Master PW Change"},
    {0x49, "Identification", "Initial Password"},
    {0x80, "Registration", nullptr},
};

constexpr CodeText kTypes[] = {
    {0x02, "FP + PW"},
    {0x04, "PW"},
    {0x05, "Total Delete"},
    {0x06, "Individual Delete"},
    {0x07, "FP or PW"},
    {0x09, "USB Connection"},
    {0x10, "Card"},
    {0x11, "Time Setup"},
    {0x12, "Identification"},
    {0x13, "Identification 3"},
    {0x14, "Identification 4"},
    {0x15, "Identification 5"},
    {0x16, "Identification 6"},
    {0x17, "Identification 7"},
    {0x18, "Identification 8"},
    {0x19, "Identification 9"},
    {0x22, "Registration"},
    {0x23, "Registration 3"},
    {0x24, "Registration 4"},
    {0x25, "Registration 5"},
    {0x26, "Registration 6"},
    {0x27, "Registration 7"},
    {0x28, "Registration 8"},
    {0x29, "Registration 9"},
    {0x41, "User"},
    {0x45, "Passage"},
    {0x48, "Card"},
    {0x49, "Log receive"},
    {0x51, "FP + Card"},
    {0x54, "All User Delete"},
    {0x56, "Office mode"},
    {0x57, "Home mode"},
    {0x58, "FP + Card"},
    {0xC1, "GM"},
    {0xC3, "GGM"},
    {0xD1, "Master FP + Card"},
    {0xF1, "Delete All Schedule"},
    {0xF2, "Delete User Schedule"},
    {0xF3, "Delete Group Schedule"},
    {0xF4, "Delete Basic Schedle"},
    {0xF5, "Manual Passage Lock"},
    {0xF6, "Manual Passage Unlock"},
};

// The English text is the lookup key within the "AuditTexts" context. Changing its wording here
// without changing the translation makes the English text appear instead.
QString translated(const char *text)
{
    return QCoreApplication::translate("AuditTexts", text);
}

// Every text translated once, indexed by code, so that a full log shares
// its few texts instead of making one per record.
struct TextTables {
    // Indexed by an unsigned byte, so 256 entries cover every code.
    std::array<QString, 256> mode;
    std::array<QString, 256> modeType;
    std::array<QString, 256> type;
    QString deleteMode = translated("Delete");
    QString ok = translated("OK");
    QString noAccess = translated("No Access");
    QString ng = translated("NG");

    TextTables()
    {
        // Filled first, so that a mode code without a row reads "Unknown".
        mode.fill(translated("Unknown"));
        for (const ModeRow &row : kModes) {
            mode[row.code] = translated(row.mode);
            if (row.type)
                modeType[row.code] = translated(row.type);
        }
        // Type codes without a row keep an empty text, unlike unlisted modes.
        for (const CodeText &row : kTypes)
            type[row.code] = translated(row.text);
    }
};

const TextTables &tables()
{
    // Built once, on the first call, and C++ makes this initialisation safe between threads. The
    // texts stay in the language installed at that moment, so translators must be in place before
    // the first lookup.
    static const TextTables texts;
    return texts;
}

} // namespace

// For example, mode 0x23 with type 0x04 gives "Identification" and "Master Number", but with type
// 0x02 it gives "Identification" and "FP + PW". Mode 0x80 with type 0x05 gives "Delete" and "Total
// Delete", because that type overrides the mode text.
AuditEventTexts auditEventTexts(std::uint8_t mode, std::uint8_t type)
{
    const TextTables &texts = tables();
    // "PW" leaves the type text of the master number and initial password modes.
    if (type == kTypePassword && (mode == kModeMasterNumber || mode == kModeInitialPassword))
        return {texts.mode[mode], texts.modeType[mode]};
    // Otherwise the type table replaces any type text that the mode set.
    return {type == kTypeTotalDelete ? texts.deleteMode : texts.mode[mode], texts.type[type]};
}

QString auditResultText(std::uint8_t result)
{
    const TextTables &texts = tables();
    if (result == kResultAccepted)
        return texts.ok;
    if (result == kResultRefused)
        return texts.noAccess;
    return texts.ng;
}

// Must stay in step with auditResultText(): the results shown as "NG" are the ones that name no
// user.
bool auditResultNamesUser(std::uint8_t result)
{
    return result == kResultAccepted || result == kResultRefused;
}
