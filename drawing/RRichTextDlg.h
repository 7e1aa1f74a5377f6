// "Enter text" for rich texts: the user formats the text in a rich-edit
// control (faces, sizes, effects, colours, paragraph alignment); OK streams
// the control's RTF into every edited text with the size, angle, vertical
// anchor and table settings. Several texts are edited at once: a value
// shows only where all agree, and only what the user changed is applied.
#pragma once

#include "dialogs/FontComboBox.h"
#include "dialogs/GDlgToolBar.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "views/ParsedEdit.h"

class RichText;
using RichTextPtrArray = CArray<RichText*, RichText*>;

class RichTextDialog : public CGDlgToolBar
{
public:
    enum { IDD = 319, IDR_TOOLBAR = 327, IDR_INSERT_MENU = 563 };
    enum {
        IDC_EDITOR = 1876, IDC_PAPER = 1574, IDC_PAPER_HEIGHT = 1091, IDC_SCALE = 1573, IDC_SCALE_HEIGHT = 1572,
        IDC_FONT = 1566, IDC_ANGLE = 1090, IDC_COLOR = 320, IDC_INSERT = 1607, IDC_AUTO_UPDATE = 2318
    };
    enum : UINT {
        ID_BOLD = 33067, ID_ITALIC = 33072, ID_UNDERLINE = 33068, ID_ALIGN_LEFT = 33069, ID_ALIGN_RIGHT = 33070,
        ID_ALIGN_CENTRE = 33071, ID_ANCHOR_TOP = 33074, ID_ANCHOR_MIDDLE = 33300, ID_ANCHOR_BOTTOM = 33076,
        ID_ARCHIVE_OPEN = 32944, ID_ARCHIVE_SAVE = 32945
    };
    enum { MODE_NEW = 0, MODE_EDIT = 1 };
    // What bAllEqual compares.
    enum { EQUAL_TEXT = 0, EQUAL_ANGLE = 1, EQUAL_VERT_ALIGN = 2, EQUAL_PAPER_HEIGHT = 3, EQUAL_TABLE_KIND = 4 };
    enum { MAX_TWIPS = 32500 };

    explicit RichTextDialog(CWnd* pParentWnd = nullptr);
    ~RichTextDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    void vStreamIn(const CString& strRtf);
    CString strStreamOut();
    // Locked texts take every format on their whole text.
    void vApplyCharFormat(CHARFORMAT& cf);
    // nEffect CFE_BOLD, CFE_ITALIC or CFE_UNDERLINE; toggled, or switched on.
    void vSetEffect(DWORD dwEffect, bool bToggle);
    void vSetFace(const CString& strFace);
    void vSetColour(COLORREF cr);
    // The whole text when bAll is set, else the selection.
    void vSetSize(int nTwips, bool bAll = false);
    void vUpdateZoom();
    void vRescaleSizes(double dNewZ);
    void vShowSelectionHeight();
    void vSetPaperMode();
    void vSetScaleMode();
    void vSetTableKind(int nKind) { m_nChosenTableKind = nKind; }
    bool bAllEqual(int nProperty) const;
    bool bIsPressed(UINT nButton) const;

    int m_nMode = MODE_NEW;
    RichTextPtrArray m_aTexts;
    BYTE m_bLocked = 0;
    BYTE m_bVertAlignChanged = 0;
    BYTE m_bAlignChanged = 0;
    BYTE m_bFaceChanged = 0;
    BYTE m_bColourChanged = 0;
    BYTE m_bSizeChanged = 0;
    double m_dScaleF = 1.0;
    CString m_strFace = "Arial";
    COLORREF m_crColour = 0;
    double m_dSizeScale = 1.0;
    int m_nLastShownSize = 0;
    int m_nChosenTableKind = 0;
    // Paper or scale heights, kept from one dialog to the next.
    static BYTE s_bPaperMode;

    CRichEditCtrl m_editor;
    CFontComboBox m_cbFont;
    CParsedEdit m_edPaperHeight;
    CParsedEdit m_edScaleHeight;
    CParsedEdit m_edAngle;

protected:
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnUnderline();
    afx_msg void OnAlign(UINT nID);
    afx_msg void OnVertAnchor(UINT nID);
    afx_msg void OnAnchorTop() { OnVertAnchor(ID_ANCHOR_TOP); }
    afx_msg void OnAnchorMiddle() { OnVertAnchor(ID_ANCHOR_MIDDLE); }
    afx_msg void OnAnchorBottom() { OnVertAnchor(ID_ANCHOR_BOTTOM); }
    afx_msg void OnOpenArchive();
    afx_msg void OnSaveArchive();
    afx_msg void OnPaperRadio();
    afx_msg void OnScaleRadio();
    afx_msg void OnChangePaperHeight();
    afx_msg void OnChangeScaleHeight();
    afx_msg void OnSelectFont();
    afx_msg void OnColour();
    afx_msg void OnInsert();
    afx_msg void OnInsertTable(UINT nID);
    // Table items stay enabled or greyed as the insert menu built them.
    afx_msg void OnUpdateInsertTable(CCmdUI* pCmdUI);
    afx_msg void OnAutoUpdate();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    DECLARE_MESSAGE_MAP()

private:
    void vPress(UINT nButton, bool bPressed);
    void vSetButtonState(UINT nButton, UINT nState);
    void vUpdateToolbar();
    void vApplyAlignment(WORD wAlign);
    void vApplyAutoUpdateRule();
    CString strTableText(UINT nCommand);
    void vInsertTableText(const CString& strText, bool bReplaceAll);

    // Stops the two height fields from updating each other in a loop.
    bool m_bHeightGuard = false;
};
