// "Enter text": the text, height, angle, font, style, alignments and print
// colour of one text or of every text of a selection at once. A field left
// empty keeps each text's own value, so a selection keeps its differing
// heights, angles and texts unless the user types one.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/FontComboBox.h"
#include "dialogs/GDlgToolBar.h"
#include "dialogs/RuleCtrl.h"
#include "drawing/RText.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/ParsedEdit.h"

class CRTextDlg : public CGDlgToolBar
{
public:
    enum { IDD = 226, IDR_TOOLBAR = 327 };
    enum {
        IDC_TEXT = 1180, IDC_PAPER = 1574, IDC_PAPER_HEIGHT = 1091, IDC_SCALE = 1573, IDC_SCALE_HEIGHT = 1572,
        IDC_FONT = 1566, IDC_ANGLE = 1090, IDC_COLOR_CHECK = 1796, IDC_COLOR = 1481, IDC_INSERT = 1607
    };
    enum : UINT {
        ID_BOLD = 33067, ID_UNDERLINE = 33068, ID_ITALIC = 33072, ID_ALIGN_LEFT = 33069, ID_ALIGN_CENTRE = 33071,
        ID_ALIGN_RIGHT = 33070, ID_ALIGN_TOP = 33074, ID_ALIGN_BASELINE = 33075, ID_ALIGN_BOTTOM = 33076,
        ID_ARCHIVE_OPEN = 32944, ID_ARCHIVE_SAVE = 32945
    };

    explicit CRTextDlg(CWnd* pParentWnd = nullptr);
    ~CRTextDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    void vUpdatePreviewFont();
    void vSetHorzAlign(UINT nButton);
    void vSetVertAlign(UINT nButton);
    // The text field gets the table after its text; the tables read best in
    // a fixed-pitch font, so "Courier New" is taken when it is installed.
    void vAppendTable(const CString& strTable, bool bFixedFont = true);
    bool bIsPressed(UINT nButton) const;

    CRTextPtrAr m_aTexts;
    CRPrintColorPtrAr m_aPrintColors;
    // Drawing height per paper height in the active view.
    double m_dScale = 1.0;
    CString m_strFont;
    BOOL m_bBold = FALSE;
    BOOL m_bUnderline = FALSE;
    BOOL m_bItalic = FALSE;
    BOOL m_bFontChanged = FALSE;
    BOOL m_bWeightChanged = FALSE;
    BOOL m_bUnderlineChanged = FALSE;
    BOOL m_bItalicChanged = FALSE;
    BOOL m_bHorzAlignChanged = FALSE;
    BOOL m_bVertAlignChanged = FALSE;
    BOOL m_bSelection = FALSE;

    CFontComboBox m_cbFont;
    CParsedEdit m_edPaperHeight;
    CParsedEdit m_edScaleHeight;
    CParsedEdit m_edAngle;
    CColorBtn m_btnColor;
    CGRuleBtn m_chkColor;

protected:
    afx_msg void OnBold();
    afx_msg void OnUnderline();
    afx_msg void OnItalic();
    afx_msg void OnHorzAlign(UINT nID);
    afx_msg void OnVertAlign(UINT nID);
    afx_msg void OnOpenArchive();
    afx_msg void OnSaveArchive();
    afx_msg void OnPaperRadio();
    afx_msg void OnScaleRadio();
    afx_msg void OnChangePaperHeight();
    afx_msg void OnChangeScaleHeight();
    afx_msg void OnSelectFont();
    afx_msg void OnInsert();
    // The table of a command of the insert menu onto the end of the text.
    afx_msg void OnInsertTable(UINT nID);
    afx_msg void OnUpdateInsertTable(CCmdUI* pCmdUI);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void vPress(UINT nButton, bool bPressed);
    void vEnableHeights(bool bPaper);
    void vTakeFont();

    // Stops the two height fields from echoing each other without end.
    bool m_bSyncingHeights = false;
    CFont m_fontText;
};
