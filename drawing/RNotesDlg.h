// The editor of one note (title and text, variables shown by name) and the
// settings of the border notes of the active project.
#pragma once

#include "dialogs/FontComboBox.h"
#include "dialogs/GDlgHelp.h"
#include "drawing/RNotes.h"

class CREditNotesDlg : public CRDialog
{
public:
    enum { IDD = 620, IDC_TITLE = 1739, IDC_TEXT = 1180, IDC_INSERT = 1607 };
    enum : UINT { IDS_SYSTEM_NOTE = 64945, IDS_NOTE_EXISTS = 64946 };
    // A system note has no user slot; bAcceptAtOnce closes with OK as soon
    // as it opens.
    CREditNotesDlg(CRNotes& note, bool bSystemNote, int nSlot, bool bAcceptAtOnce, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Puts the text in before the selection and keeps the view where it was.
    void vInsertText(const CString& strText);

    CRNotes& m_note;
    bool m_bSystemNote;
    int m_nSlot;
    bool m_bAcceptAtOnce;
    // Set by the caller for a note of the project rather than the library.
    bool m_bProjectNote = false;
    // An existing user note of the new title is to be overwritten.
    bool m_bOverwrite = false;

protected:
    afx_msg void OnInsertVariable();
    DECLARE_MESSAGE_MAP()
};

class CRNotesOptionsDlg : public CRDialog
{
public:
    enum { IDD = 900, IDC_NUMBERING = 1743, IDC_SHOW_HEADER = 1793, IDC_TEXT_HEIGHT = 1091, IDC_FONT = 1566,
           IDC_COLUMN_WIDTH = 1123 };
    explicit CRNotesOptionsDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CFontComboBox m_cbFont;
};
