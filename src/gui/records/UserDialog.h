#pragma once

// The user dialog ("Add User", "Add GGM", "Modify User", "Modify GGM"): a
// user's ID, names, access type, levels and card number, with the
// fingerprint buffers held for the record. Its mode comes from the
// process-wide dialog mode when it is made (1 Add User, 5 unassigned Add
// User, 4 Add GGM, 2 Modify User, 12 Modify GGM), its group from the clicked
// tree node; the modify modes load the user whose ID text they are given.
// OK saves through core/records/UserSave.h (the ID check, then the save of
// the mode) and closes unless a message keeps it open; Add GGM can only be left by OK.
// "Enroll FP" enrols the held fingerprints anew in the enrolment dialog
// (gui/enrol/FingerprintEnrollDialog.h); OK there keeps the result for the
// save, and fingerprints held for another ID than the one typed are dropped
// first. "Reg Card" reads one card into the card number field
// (core/records/CardReading.h), blocking the dialog for the reader's bounded
// wait. User-interface thread only.

#include "core/records/UserDialogRules.h"
#include "core/records/UserRecord.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TreeCommandSink;

class UserDialog : public QDialog
{
    Q_OBJECT
  public:
    UserDialog(TreeCommandSink &sink, const QString &idToLoad = {}, QWidget *parent = nullptr);

    // Ignored in Add GGM, which only OK ends.
    void reject() override;

  private:
    void buildWidgets();
    void startNewRecord();
    void loadRecord(const QString &idText);
    void applyAccessTypeRule();
    void showEnrolledCount();
    void onEnrol();
    void onRegCard();
    UserRecord collect() const;
    void onOk();

    TreeCommandSink &m_sink;
    UserDialogKind m_kind;
    int m_group;     // the dialog's group; a loaded record's own
    int m_listGroup; // the group whose access types the list offers
    int m_loadedId = 0;
    // The ID the held fingerprints were last enrolled for, the loaded ID
    // until then. Kept apart from the loaded ID, which Modify GGM saves by.
    std::optional<int> m_enrolledFor;
    UserRecord m_record; // the loaded or new record's buffers and codes

    QLineEdit *m_id = nullptr;
    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_lastName = nullptr;
    QComboBox *m_accessType = nullptr;
    QComboBox *m_regLevel = nullptr;
    QComboBox *m_matchingLevel = nullptr;
    QPushButton *m_enrol = nullptr;
    QLineEdit *m_cardNumber = nullptr;
    QPushButton *m_regCard = nullptr;
    QPushButton *m_cancel = nullptr;
};
