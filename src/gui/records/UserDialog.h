#pragma once

// The user dialog ("Add User", "Add GGM", "Modify User", "Modify GGM"): a
// user's ID, names, access type, levels and card number, with the
// fingerprint buffers held for the record. Its mode comes from the
// process-wide dialog mode when it is made (1 Add User, 5 unassigned Add
// User, 4 Add GGM, 2 Modify User, 12 Modify GGM), its group from the clicked
// tree node; the modify modes load the user whose ID text they are given.
// OK checks the ID, then saves through core/records/UserRecords.h and
// closes unless a message keeps it open; Add GGM can only be left by OK.
// "Enroll FP" and "Reg Card" stay disabled until fingerprint enrolment and
// card reading are part of the program. User-interface thread only.

#include "core/records/UserDialogRules.h"
#include "core/records/UserRecord.h"

#include <QDialog>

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
    UserRecord collect() const;
    void onOk();

    TreeCommandSink &m_sink;
    UserDialogKind m_kind;
    int m_group;     // the dialog's group; a loaded record's own
    int m_listGroup; // the group whose access types the list offers
    int m_loadedId = 0;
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
