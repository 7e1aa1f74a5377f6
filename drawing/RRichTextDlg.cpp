/*
 * Runs the rich text editor dialog for one or several annotation texts at once. On opening, the
 * properties the texts share fill the controls and differing ones stay blank; the common RTF is
 * streamed into the rich-edit control, whose character sizes are then converted to a working unit
 * of 1000 twips per unit of paper height. Toolbar, font, colour and height controls format the
 * selection, or the whole text when it is locked, and idle processing copies the selection's state
 * back into them. Tables of project data can be inserted, and a text can be tied to one for
 * automatic updating. OK writes the result into the texts; with several, each is streamed through
 * the editor again and receives just the changes that were made.
 */
#include "drawing/RRichTextDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/DpiScale.h"
#include "app/KapDoc.h"
#include "dialogs/TextVariables.h"
#include "drawing/RRichTables.h"
#include "drawing/RRichText.h"
#include "drawing/RRichTextStream.h"
#include "drawing/RTextArchiveDlg.h"
#include "platform/afx/AfxColl.h"
#include "printing/CassetteLists.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinMenuPopup.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "runtime/DrawHelpers.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"
#include "views/RInsertTools.h"

// Shared by all instances: the last height mode set, which a new empty text starts with. Opening
// the dialog on existing texts that agree on a mode sets it too.
BYTE RichTextDialog::s_bPaperMode = 1;

namespace kvrichdlg
{
constexpr UINT nRichIdsTooLongForArchive = 64918;
constexpr UINT nRichIdsOverwriteWithTable = 2319;
// Passing this limit brings a warning; it does not stop the save.
constexpr int nRichArchiveTextLimit = 2000;
constexpr WORD nRichValueKind = 161;
constexpr int nRichFaceSetting = 12;
constexpr int nRichDefaultHeightSetting = 16;
// What the smallest characters are shown as, in twips.
constexpr double dRichShownTwips = 250.0;

// Ties a menu command to the table kind stored in a text's m_nTableKind. Kind 0 is reserved for
// "no table".
struct CRichTable
{
    UINT nCommand;
    int nKind;
};
// A command listed here must also be covered by the command and update entries of the message map,
// or its menu item does nothing.
const CRichTable aRichTables[] = {
    {32941, 1},  {33098, 2}, {33099, 3}, {33100, 4}, {33186, 5},  {33153, 6},  {616, 7},   {980, 8},   {614, 9},   {615, 10},
    {632, 11},   {33264, 12}, {2310, 13}, {2311, 14}, {2316, 15}, {2331, 16}, {3028, 17}, {3029, 18}, {3030, 19}, {3031, 20},
};

int nRichTableKind(UINT nCommand)
{
    for (const CRichTable& t : aRichTables)
        if (t.nCommand == nCommand)
            return t.nKind;
    return 0;
}

// Half away from zero, as sizes are rounded everywhere in the editor.
int nRichRound(double d) { return (int)(d < 0.0 ? std::ceil(d - 0.5) : std::floor(d + 0.5)); }

// Accepts a decimal comma: "2,5" reads as 2.5. An empty or non-numeric field reads as 0, so
// callers for whom that matters test for an empty field first.
double dRichFieldValue(CParsedEdit& edit)
{
    CString s = edit.strGetText();
    s.Replace(',', '.');
    return atof(s);
}
} // namespace kvrichdlg

// The table commands are scattered numbers, hence the many short ranges. Each one appears twice,
// once for the action and once for the state of its menu item.
BEGIN_MESSAGE_MAP(RichTextDialog, CGDlgToolBar)
    ON_COMMAND(ID_BOLD, OnBold)
    ON_COMMAND(ID_ITALIC, OnItalic)
    ON_COMMAND(ID_UNDERLINE, OnUnderline)
    ON_COMMAND_RANGE(ID_ALIGN_LEFT, ID_ALIGN_CENTRE, OnAlign)
    ON_COMMAND(ID_ANCHOR_TOP, OnAnchorTop)
    ON_COMMAND(ID_ANCHOR_MIDDLE, OnAnchorMiddle)
    ON_COMMAND(ID_ANCHOR_BOTTOM, OnAnchorBottom)
    ON_COMMAND(ID_ARCHIVE_OPEN, OnOpenArchive)
    ON_COMMAND(ID_ARCHIVE_SAVE, OnSaveArchive)
    ON_BN_CLICKED(IDC_PAPER, OnPaperRadio)
    ON_BN_CLICKED(IDC_SCALE, OnScaleRadio)
    ON_EN_CHANGE(IDC_PAPER_HEIGHT, OnChangePaperHeight)
    ON_EN_CHANGE(IDC_SCALE_HEIGHT, OnChangeScaleHeight)
    ON_CBN_SELCHANGE(IDC_FONT, OnSelectFont)
    ON_BN_CLICKED(IDC_COLOR, OnColour)
    ON_BN_CLICKED(IDC_INSERT, OnInsert)
    ON_COMMAND_RANGE(614, 616, OnInsertTable)
    ON_COMMAND_RANGE(632, 632, OnInsertTable)
    ON_COMMAND_RANGE(980, 980, OnInsertTable)
    ON_COMMAND_RANGE(2310, 2311, OnInsertTable)
    ON_COMMAND_RANGE(2316, 2316, OnInsertTable)
    ON_COMMAND_RANGE(2331, 2331, OnInsertTable)
    ON_COMMAND_RANGE(3028, 3031, OnInsertTable)
    ON_COMMAND_RANGE(32941, 32941, OnInsertTable)
    ON_COMMAND_RANGE(33098, 33100, OnInsertTable)
    ON_COMMAND_RANGE(33153, 33153, OnInsertTable)
    ON_COMMAND_RANGE(33186, 33186, OnInsertTable)
    ON_COMMAND_RANGE(33264, 33264, OnInsertTable)
    ON_UPDATE_COMMAND_UI_RANGE(614, 616, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(632, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(980, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI_RANGE(2310, 2311, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(2316, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(2331, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI_RANGE(3028, 3031, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(32941, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI_RANGE(33098, 33100, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(33153, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(33186, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(33264, OnUpdateInsertTable)
    ON_BN_CLICKED(IDC_AUTO_UPDATE, OnAutoUpdate)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

RichTextDialog::RichTextDialog(CWnd* pParentWnd) : CGDlgToolBar(IDD, pParentWnd)
{
    m_nToolBarId = IDR_TOOLBAR;
    // The face a new text starts with. OnInitDialog replaces it with the first text's own face
    // when that text has parsed styles.
    if (CKapDoc* pDoc = pGetActiveDoc())
        m_strFace = pDoc->pGetCommon()->strGetText(kvrichdlg::nRichFaceSetting);
}

RichTextDialog::~RichTextDialog() = default;

// Compares each text with the first one, and answers true for none or one. Angles count as equal
// within 0.01 of the first, so 10.00, 10.009 and 9.991 pass together. OnInitDialog leaves a
// control blank or undecided when this is false.
bool RichTextDialog::bAllEqual(int nProperty) const
{
    if (m_aTexts.GetSize() <= 1)
        return true;
    const RichText* a = m_aTexts[0];
    for (INT_PTR i = 1; i < m_aTexts.GetSize(); ++i)
    {
        const RichText* b = m_aTexts[i];
        bool bSame = true;
        switch (nProperty)
        {
        case EQUAL_TEXT: bSame = a->m_strRtf == b->m_strRtf; break;
        case EQUAL_ANGLE: bSame = std::fabs(a->m_dAngle - b->m_dAngle) <= 0.01; break;
        case EQUAL_VERT_ALIGN: bSame = a->m_nVertAlign == b->m_nVertAlign; break;
        case EQUAL_PAPER_HEIGHT: bSame = a->m_bPaperHeight == b->m_bPaperHeight; break;
        case EQUAL_TABLE_KIND:
            bSame = (a->m_nTableKind != 0) == (b->m_nTableKind != 0) && a->m_nTableKind == b->m_nTableKind;
            break;
        default: break;
        }
        if (!bSame)
            return false;
    }
    return true;
}

BOOL RichTextDialog::OnInitDialog()
{
    using namespace kvrichdlg;
    // Without a view the controls are never attached; OnOK recognises this by the editor having no
    // window.
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return TRUE;
    m_bVertAlignChanged = 0;
    m_strPlacementKey = "TextDialog";
    CGDlgToolBar::OnInitDialog();

    m_editor.SubclassDlgItem(IDC_EDITOR, this);
    m_cbFont.SubclassDlgItem(IDC_FONT, this);
    m_cbFont.vFillFonts();
    m_edPaperHeight.bSubclassEdit(IDC_PAPER_HEIGHT, this, nRichValueKind);
    m_edScaleHeight.bSubclassEdit(IDC_SCALE_HEIGHT, this, nRichValueKind);
    m_edAngle.bSubclassEdit(IDC_ANGLE, this, nRichValueKind);
    if (m_aTexts.GetSize() == 0)
        return TRUE;
    RichText* pFirst = m_aTexts[0];
    if (m_aTexts.GetSize() == 1 && pFirst->m_strRtf.IsEmpty())
        pFirst->m_bPaperHeight = s_bPaperMode;
    // The factor between the two height fields: scale height = paper height × m_dScaleF. At 50 a
    // paper height of 2.5 is a scale height of 125. It is kept at 1 or above, so dividing by it
    // cannot fail.
    m_dScaleF = pView->pCurTransform != nullptr ? std::max(dWorldToPaper(1.0, *pView->pCurTransform), 1.0) : 1.0;

    if (bAllEqual(EQUAL_PAPER_HEIGHT))
    {
        if (pFirst->m_bPaperHeight)
            vSetPaperMode();
        else
            vSetScaleMode();
    }
    // A field left empty means the angles differ, and OnOK then leaves each text's angle alone.
    if (bAllEqual(EQUAL_ANGLE))
    {
        CString s;
        s.Format("%f", pFirst->m_dAngle);
        m_edAngle.vSetText(s, 2);
    }
    // With differing texts the editor stays empty, and OnOK takes an empty editor as "keep each
    // text's own content".
    if (bAllEqual(EQUAL_TEXT))
        vStreamIn(pFirst->m_strRtf);
    if (bAllEqual(EQUAL_VERT_ALIGN))
    {
        const int v = pFirst->m_nVertAlign;
        const UINT nButton = v == RichText::VALIGN_MIDDLE ? ID_ANCHOR_MIDDLE
                             : (v == RichText::VALIGN_BOTTOM || v == 24) ? ID_ANCHOR_BOTTOM
                                                                         : ID_ANCHOR_TOP;
        for (UINT n : {UINT(ID_ANCHOR_TOP), UINT(ID_ANCHOR_MIDDLE), UINT(ID_ANCHOR_BOTTOM)})
            vPress(n, n == nButton);
    }
    if (!pFirst->m_aStyles.empty())
        m_strFace = pFirst->m_aStyles[0].strFace;
    auto* pAuto = static_cast<CButton*>(GetDlgItem(IDC_AUTO_UPDATE));
    if (pAuto != nullptr)
    {
        if (bAllEqual(EQUAL_TABLE_KIND))
        {
            pAuto->SetCheck(pFirst->m_nTableKind != 0 ? BST_CHECKED : BST_UNCHECKED);
            vToggleButtonStyle(pAuto);
            m_nChosenTableKind = pFirst->m_nTableKind;
        }
        else
        {
            pAuto->SetCheck(BST_INDETERMINATE);
            m_nChosenTableKind = 0;
        }
    }
    // Scale height per twip in the editor. With m_dScaleF at 50 this is 0.05, so 2500 twips stand
    // for 125 in scale and 2.5 on paper.
    m_dSizeScale = m_dScaleF / 1000.0;

    const bool bHasText = m_editor.GetTextLengthEx(GTL_DEFAULT) > 0;
    if (m_nMode == MODE_NEW)
    {
        m_editor.SetFocus();
        CHARFORMAT cf{};
        cf.dwMask = CFM_FACE | CFM_SIZE;
        // The structure starts zeroed and the copy stops one byte short, so the face name stays
        // terminated even when it is cut.
        strncpy(cf.szFaceName, m_strFace, sizeof cf.szFaceName - 1);
        CKapDoc* pDoc = pGetActiveDoc();
        // Follows the working unit: a default height of 2.5 becomes 2500 twips. Without a document
        // the size is chosen from the twips small characters are displayed at.
        cf.yHeight = pDoc != nullptr ? nRichRound(1000.0 * pDoc->pGetCommon()->dGetReal(nRichDefaultHeightSetting))
                                     : nRichRound(dRichShownTwips / m_dSizeScale);
        m_editor.SetDefaultCharFormat(cf);
        // Typing starts with the default.
        m_editor.SetSel(0, -1);
        m_editor.SetSelectionCharFormat(cf);
        m_editor.SetSel(0, 0);
    }
    else if (bHasText)
    {
        // A fixed height overrides the sizes in the RTF, so the scale is bent until the size found
        // stands for that height. With a height of 125, a size factor of 1 and 340 twips in the
        // RTF, m_dSizeScale becomes 125 / 340; the rescaling further down then turns 340 into 2500
        // twips. A size below 2 is divided as 1, which keeps zero out.
        if (pFirst->m_dHeight > 0.0)
        {
            m_editor.SetSel(0, -1);
            CHARFORMAT cf{};
            m_editor.GetSelectionCharFormat(cf);
            const double c = pFirst->m_dSizeFactor * pFirst->m_dHeight;
            m_dSizeScale = c / (cf.yHeight < 2 ? 1.0 : (double)cf.yHeight);
            m_edScaleHeight.vSetValue(c, 2);
        }
        else
        {
            m_dSizeScale = pFirst->m_dSizeFactor;
            vShowSelectionHeight();
            // OnOK stored m_dScaleRef as 1 / m_dScaleF, so the product is 1 while the drawing
            // scale is unchanged. If the scale went from 50 to 100, 0.02 × 100 doubles a factor of
            // 0.05 to 0.1, and 2500 twips still mean 2.5 on paper.
            if (pFirst->m_bPaperHeight)
                m_dSizeScale = pFirst->m_dScaleRef * m_dScaleF * m_dSizeScale;
        }
    }
    if (m_bLocked)
        GotoDlgCtrl(GetDlgItem(IDOK));
    else
        GotoDlgCtrl(&m_editor);
    const int nFace = m_cbFont.FindStringExact(-1, m_strFace);
    if (nFace >= 0)
        m_cbFont.SetCurSel(nFace);
    // Brings all sizes to the common unit. It must come after the branches above, which set the
    // scale the current sizes are in.
    vRescaleSizes(m_dScaleF / 1000.0);
    vUpdateZoom();
    m_editor.EnableWindow(!m_bLocked);
    if (CWnd* pInsert = GetDlgItem(IDC_INSERT))
        pInsert->ShowWindow(m_bLocked ? SW_HIDE : SW_SHOW);
    // Runs after the editor has been enabled, since it may disable it again for an automatic
    // table. A text that already has a table kind is not asked the overwrite question here.
    vApplyAutoUpdateRule();
    // The focus has been placed by hand; TRUE would let Windows move it to the first control.
    return FALSE;
}

void RichTextDialog::vStreamIn(const CString& strRtf) { vStreamRtfIn(m_editor, strRtf); }

CString RichTextDialog::strStreamOut() { return strStreamRtfOut(m_editor); }

// The common path for effects, face and colour. A locked text's editor is disabled, so the user
// cannot select in it and the format goes to the whole text; the selection is then put back at the
// start.
void RichTextDialog::vApplyCharFormat(CHARFORMAT& cf)
{
    if (m_bLocked)
    {
        m_editor.SendMessage(EM_SETCHARFORMAT, SCF_ALL, (LPARAM)&cf);
        m_editor.SetSel(0, 0);
        return;
    }
    m_editor.SetSelectionCharFormat(cf);
}

// With bToggle the effect is switched by the selection's state; without it the effect is switched
// on regardless, which OnOK uses when it goes through several texts.
void RichTextDialog::vSetEffect(DWORD dwEffect, bool bToggle)
{
    CHARFORMAT cur{};
    m_editor.GetSelectionCharFormat(cur);
    const DWORD dwMaskBit = dwEffect == CFE_BOLD ? CFM_BOLD : dwEffect == CFE_ITALIC ? CFM_ITALIC : CFM_UNDERLINE;
    // The control clears the mask bit for a mixed selection, so mixed counts as "not all on". If
    // only the A of "AB" is bold, the first press makes both bold and the second clears both.
    const bool bAllOn = (cur.dwMask & dwMaskBit) && (cur.dwEffects & dwEffect);
    CHARFORMAT cf{};
    cf.dwMask = dwMaskBit;
    cf.dwEffects = (bToggle ? !bAllOn : true) ? dwEffect : 0;
    vApplyCharFormat(cf);
}

void RichTextDialog::vSetFace(const CString& strFace)
{
    CHARFORMAT cf{};
    // Face and charset are set together, so the new font does not keep the charset of the old one.
    cf.dwMask = CFM_FACE | CFM_CHARSET;
    strncpy(cf.szFaceName, strFace, sizeof cf.szFaceName - 1);
    cf.bCharSet = (BYTE)nGetFontCharSet(strFace);
    vApplyCharFormat(cf);
}

void RichTextDialog::vSetColour(COLORREF cr)
{
    CHARFORMAT cf{};
    cf.dwMask = CFM_COLOR;
    // With CFM_COLOR in the mask, a zero here switches off the automatic colour, which would
    // otherwise win over crTextColor.
    cf.dwEffects = 0;
    cf.crTextColor = cr;
    vApplyCharFormat(cf);
}

// Sizes are in the editor's working twips and capped at MAX_TWIPS. A locked text is sized as a
// whole even when bAll is false.
void RichTextDialog::vSetSize(int nTwips, bool bAll)
{
    CHARFORMAT cf{};
    cf.dwMask = CFM_SIZE;
    cf.yHeight = std::min(nTwips, (int)MAX_TWIPS);
    if (bAll || m_bLocked)
    {
        m_editor.SendMessage(EM_SETCHARFORMAT, SCF_ALL, (LPARAM)&cf);
        if (m_bLocked && !bAll)
            m_editor.SetSel(0, 0);
    }
    else
        m_editor.SetSelectionCharFormat(cf);
    // Makes OnOK write the height mode and scale to all the texts, and the size too when there are
    // several.
    m_bSizeChanged = 1;
    vUpdateZoom();
}

// Sets the magnification so that the smallest visible character appears at 250 twips; the stored
// sizes do not change. A smallest size of 2500 gives 250 / 2500, that is a zoom of 100 / 1000. It
// has to be called after anything that changes text or sizes.
void RichTextDialog::vUpdateZoom()
{
    if (m_editor.GetSafeHwnd() == nullptr)
        return;
    const long n = m_editor.GetTextLengthEx(GTL_DEFAULT);
    double m = 0.0;
    if (n == 0)
    {
        CHARFORMAT cf{};
        m_editor.GetDefaultCharFormat(cf);
        m = cf.yHeight;
    }
    else
    {
        long nStart = 0, nEnd = 0;
        m_editor.GetSel(nStart, nEnd);
        bool bAny = false;
        // The selection's format gives no smallest size for mixed text, so the characters are
        // selected one at a time and the user's selection is put back afterwards.
        for (long p = 0; p < n; ++p)
        {
            m_editor.SetSel(p, p + 1);
            const CString strChar = m_editor.GetSelText();
            // Paragraph ends show nothing, so their size must not decide the zoom. A text made of
            // nothing else falls back to the default format below.
            if (strChar.IsEmpty() || strChar == "\r")
                continue;
            CHARFORMAT cf{};
            m_editor.GetSelectionCharFormat(cf);
            m = bAny ? std::min(m, (double)cf.yHeight) : (double)cf.yHeight;
            bAny = true;
        }
        m_editor.SetSel(nStart, nEnd);
        if (!bAny)
        {
            CHARFORMAT cf{};
            m_editor.GetDefaultCharFormat(cf);
            m = cf.yHeight;
        }
    }
    const double dNum = std::ceil(kvrichdlg::dRichShownTwips / std::max(m, 1.0) * 1000.0);
    // The control accepts ratios between 1/64 and 64 only; 16 and 64000 over 1000 stay within that
    // range.
    const int nNum = (int)std::max(16.0, std::min(64000.0, dNum));
    m_editor.SetZoom(nNum, 1000);
}

// Changes the unit of the sizes without changing the heights they stand for: size × scale stays
// the same apart from rounding and the cap. Moving from 0.1 to 0.05 turns 1000 twips into 2000. An
// empty text or an equal scale only has the scale recorded.
void RichTextDialog::vRescaleSizes(double dNewZ)
{
    const long n = m_editor.GetSafeHwnd() != nullptr ? m_editor.GetTextLengthEx(GTL_DEFAULT) : 0;
    if (n > 0 && m_dSizeScale != dNewZ && dNewZ > 0.0)
    {
        long nStart = 0, nEnd = 0;
        m_editor.GetSel(nStart, nEnd);
        // Going character by character keeps the proportions of mixed sizes. The loop includes n
        // itself, so the position behind the last character is converted as well.
        for (long p = 0; p <= n; ++p)
        {
            m_editor.SetSel(p, p + 1);
            CHARFORMAT cf{};
            m_editor.GetSelectionCharFormat(cf);
            CHARFORMAT out{};
            out.dwMask = CFM_SIZE;
            out.yHeight = std::min(kvrichdlg::nRichRound(cf.yHeight * m_dSizeScale / dNewZ), (int)MAX_TWIPS);
            m_editor.SetSelectionCharFormat(out);
        }
        m_editor.SetSel(nStart, nEnd);
    }
    m_dSizeScale = dNewZ;
}

void RichTextDialog::vShowSelectionHeight()
{
    if (m_editor.GetSafeHwnd() == nullptr)
        return;
    // In edit mode an empty editor can mean several differing texts; the height fields then keep
    // what the user typed for all of them.
    if (m_nMode == MODE_EDIT && m_editor.GetTextLengthEx(GTL_DEFAULT) == 0)
        return;
    CHARFORMAT cf{};
    m_editor.GetSelectionCharFormat(cf);
    // The bit is set only when the whole selection has one size.
    if (cf.dwMask & CFM_SIZE)
    {
        CWnd* pFocus = GetFocus();
        // While the user is typing in either height field, refreshing it from the selection would
        // overwrite the entry.
        if (pFocus == &m_edPaperHeight || pFocus == &m_edScaleHeight ||
            (pFocus != nullptr && (pFocus->GetSafeHwnd() == m_edPaperHeight.GetSafeHwnd() ||
                                   pFocus->GetSafeHwnd() == m_edScaleHeight.GetSafeHwnd())))
            return;
        // This runs on every idle pass, so the fields are rewritten only when the size has
        // changed.
        if ((int)cf.yHeight == m_nLastShownSize)
            return;
        m_nLastShownSize = (int)cf.yHeight;
        // Showing a height must not apply it: the paper field's change rule
        // would size the selection from a value rounded to 0.01 mm and turn
        // a size such as 2505 twips into 2500 merely because it was selected.
        // So both fields are filled here, under the guard.
        CString strScale;
        strScale.Format("%.2f", cf.yHeight * m_dSizeScale);
        CString strPaper;
        strPaper.Format("%.2f", atof(strScale) / std::max(m_dScaleF, 1.0));
        m_bHeightGuard = true;
        m_edScaleHeight.SetWindowText(strScale);
        m_edPaperHeight.SetWindowText(strPaper);
        m_bHeightGuard = false;
        return;
    }
    // A mixed selection blanks both fields once; the 0 then lets the next uniform size be shown
    // again. No guard is needed, since the change handlers ignore an empty field.
    if (m_nLastShownSize != 0)
    {
        m_edPaperHeight.SetWindowText("");
        m_edScaleHeight.SetWindowText("");
        m_nLastShownSize = 0;
    }
}

// The scale field is only disabled, not emptied: it goes on following the paper field through
// OnChangePaperHeight. The static mode is also what OnOK uses to choose which field to read for
// several texts.
void RichTextDialog::vSetPaperMode()
{
    CheckDlgButton(IDC_PAPER, BST_CHECKED);
    CheckDlgButton(IDC_SCALE, BST_UNCHECKED);
    m_edPaperHeight.EnableWindow(TRUE);
    m_edScaleHeight.EnableWindow(FALSE);
    s_bPaperMode = 1;
}

void RichTextDialog::vSetScaleMode()
{
    CheckDlgButton(IDC_PAPER, BST_UNCHECKED);
    CheckDlgButton(IDC_SCALE, BST_CHECKED);
    m_edPaperHeight.EnableWindow(FALSE);
    m_edScaleHeight.EnableWindow(TRUE);
    s_bPaperMode = 0;
}

void RichTextDialog::OnPaperRadio()
{
    vSetPaperMode();
    // A change of mode counts as a change of size, because OnOK writes m_bPaperHeight to several
    // texts only under this flag.
    m_bSizeChanged = 1;
}

void RichTextDialog::OnScaleRadio()
{
    vSetScaleMode();
    m_bSizeChanged = 1;
}

// Keeps the scale field in step and sizes the selection. At m_dScaleF 50 and m_dSizeScale 0.05,
// typing 2.5 writes "125.00" and sets 2.5 / 0.05 × 50 = 2500 twips. The handle test covers a
// notification that arrives before the other field is attached.
void RichTextDialog::OnChangePaperHeight()
{
    if (m_bHeightGuard || m_edScaleHeight.GetSafeHwnd() == nullptr)
        return;
    const CString strPaper = m_edPaperHeight.strGetText();
    if (!strPaper.IsEmpty())
    {
        const double p = kvrichdlg::dRichFieldValue(m_edPaperHeight);
        CString strScale;
        strScale.Format("%.2f", p * m_dScaleF);
        // If the other field already agrees there is nothing to apply, and the selection keeps its
        // exact size.
        if (std::fabs(atof(strScale) - kvrichdlg::dRichFieldValue(m_edScaleHeight)) >= 0.0005)
        {
            // SetWindowText sends the other field's change notification before it returns, so the
            // guard must be up first or the two handlers would call each other.
            m_bHeightGuard = true;
            m_edScaleHeight.SetWindowText(strScale);
            if (m_dSizeScale > 0.0)
                vSetSize(kvrichdlg::nRichRound(p / m_dSizeScale * m_dScaleF));
        }
    }
    m_bHeightGuard = false;
}

// The mirror of OnChangePaperHeight. The size is taken from the paper value as written in the
// field: at m_dScaleF 50 an entry of 126 gives "2.52" and 2520 twips.
void RichTextDialog::OnChangeScaleHeight()
{
    if (m_bHeightGuard || m_edPaperHeight.GetSafeHwnd() == nullptr)
        return;
    const CString strScale = m_edScaleHeight.strGetText();
    if (!strScale.IsEmpty())
    {
        const double s = kvrichdlg::dRichFieldValue(m_edScaleHeight);
        CString strPaper;
        strPaper.Format("%.2f", s / std::max(m_dScaleF, 1.0));
        if (std::fabs(atof(strPaper) - kvrichdlg::dRichFieldValue(m_edPaperHeight)) >= 0.0005)
        {
            m_bHeightGuard = true;
            m_edPaperHeight.SetWindowText(strPaper);
            if (m_dSizeScale > 0.0)
                vSetSize(kvrichdlg::nRichRound(atof(strPaper) / m_dSizeScale * m_dScaleF));
        }
    }
    m_bHeightGuard = false;
}

// A missing toolbar or button reads as not pressed. OnOK relies on these states as the record of
// what was chosen.
bool RichTextDialog::bIsPressed(UINT nButton) const
{
    const int nIndex = m_wndToolBar.GetSafeHwnd() != nullptr ? m_wndToolBar.CommandToIndex(nButton) : -1;
    return nIndex >= 0 && (m_wndToolBar.GetButtonStyle(nIndex) & TBBS_CHECKED) != 0;
}

void RichTextDialog::vSetButtonState(UINT nButton, UINT nState)
{
    const int nIndex = m_wndToolBar.GetSafeHwnd() != nullptr ? m_wndToolBar.CommandToIndex(nButton) : -1;
    if (nIndex < 0)
        return;
    // Both state bits are cleared first, so a button is never checked and undecided at the same
    // time.
    const UINT nStyle = m_wndToolBar.GetButtonStyle(nIndex) & ~UINT(TBBS_CHECKED | TBBS_INDETERMINATE);
    m_wndToolBar.SetButtonStyle(nIndex, nStyle | nState);
}

void RichTextDialog::vPress(UINT nButton, bool bPressed) { vSetButtonState(nButton, bPressed ? TBBS_CHECKED : 0); }

void RichTextDialog::vUpdateToolbar()
{
    if (m_editor.GetSafeHwnd() == nullptr)
        return;
    CHARFORMAT cf{};
    m_editor.GetSelectionCharFormat(cf);
    const struct
    {
        UINT nButton;
        DWORD dwMask, dwEffect;
    } aEffects[] = {{ID_BOLD, CFM_BOLD, CFE_BOLD}, {ID_ITALIC, CFM_ITALIC, CFE_ITALIC},
                    {ID_UNDERLINE, CFM_UNDERLINE, CFE_UNDERLINE}};
    // A missing mask bit means the selection is mixed in that effect, which the button shows as
    // undecided.
    for (const auto& e : aEffects)
        vSetButtonState(e.nButton, !(cf.dwMask & e.dwMask)        ? TBBS_INDETERMINATE
                                   : (cf.dwEffects & e.dwEffect) ? TBBS_CHECKED
                                                                 : 0);
    PARAFORMAT pf{};
    m_editor.GetParaFormat(pf);
    // With mixed alignment the condition fails and the buttons stay as they were.
    if ((pf.dwMask & PFM_ALIGNMENT) && pf.wAlignment >= PFA_LEFT && pf.wAlignment <= PFA_CENTER)
    {
        const UINT nPressed = pf.wAlignment == PFA_RIGHT ? ID_ALIGN_RIGHT : pf.wAlignment == PFA_CENTER ? ID_ALIGN_CENTRE
                                                                                                       : ID_ALIGN_LEFT;
        for (UINT n : {UINT(ID_ALIGN_LEFT), UINT(ID_ALIGN_RIGHT), UINT(ID_ALIGN_CENTRE)})
            vPress(n, n == nPressed);
    }
    if (m_cbFont.GetSafeHwnd() != nullptr)
    {
        if (cf.dwMask & CFM_FACE)
        {
            // A face missing from the list gives -1 and clears the combo. SetCurSel sends no
            // change notification, so following the selection does not reformat it.
            const int nFace = m_cbFont.FindStringExact(-1, cf.szFaceName);
            if (nFace != m_cbFont.GetCurSel())
                m_cbFont.SetCurSel(nFace);
        }
        else if (m_cbFont.GetCurSel() != -1)
            m_cbFont.SetCurSel(-1);
    }
    vShowSelectionHeight();
}

// The modal loop sends this message when the queue is empty. Returning 0 tells it that no more
// idle work is wanted until new messages arrive.
LRESULT RichTextDialog::OnKickIdle(WPARAM, LPARAM)
{
    vUpdateToolbar();
    return 0;
}

void RichTextDialog::OnBold()
{
    vSetEffect(CFE_BOLD, true);
    // The click took the focus; giving it back lets typing continue in the new format.
    m_editor.SetFocus();
}

void RichTextDialog::OnItalic()
{
    vSetEffect(CFE_ITALIC, true);
    m_editor.SetFocus();
}

void RichTextDialog::OnUnderline()
{
    vSetEffect(CFE_UNDERLINE, true);
    m_editor.SetFocus();
}

void RichTextDialog::vApplyAlignment(WORD wAlign)
{
    long nStart = 0, nEnd = 0;
    m_editor.GetSel(nStart, nEnd);
    // Paragraph formatting works on the selection only, with no "whole text" option as for
    // characters. A locked text is therefore selected in full and its old selection restored
    // afterwards.
    if (m_bLocked)
        m_editor.SetSel(0, -1);
    PARAFORMAT pf{};
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = wAlign;
    m_editor.SetParaFormat(pf);
    if (m_bLocked)
        m_editor.SetSel(nStart, nEnd);
}

void RichTextDialog::OnAlign(UINT nID)
{
    const WORD wAlign = nID == ID_ALIGN_RIGHT ? PFA_RIGHT : nID == ID_ALIGN_CENTRE ? PFA_CENTER : PFA_LEFT;
    vApplyAlignment(wAlign);
    for (UINT n : {UINT(ID_ALIGN_LEFT), UINT(ID_ALIGN_RIGHT), UINT(ID_ALIGN_CENTRE)})
        vPress(n, n == nID);
    // Lets OnOK tell a deliberate choice from a button that merely mirrors the selection; several
    // texts are realigned only under this flag.
    m_bAlignChanged = 1;
}

// The anchor belongs to the texts and not to the RTF, so nothing in the editor changes. The
// pressed button is read back in OnOK.
void RichTextDialog::OnVertAnchor(UINT nID)
{
    for (UINT n : {UINT(ID_ANCHOR_TOP), UINT(ID_ANCHOR_MIDDLE), UINT(ID_ANCHOR_BOTTOM)})
        vPress(n, n == nID);
    m_bVertAlignChanged = 1;
}

void RichTextDialog::OnSelectFont()
{
    const int nSel = m_cbFont.GetCurSel();
    if (nSel < 0)
        return;
    CString strFace;
    m_cbFont.GetLBText(nSel, strFace);
    // Applied even when the face equals m_strFace, because the current selection may be in another
    // font. The change flag, by contrast, is set only for a new face.
    vSetFace(strFace);
    if (strFace != m_strFace)
    {
        m_strFace = strFace;
        m_bFaceChanged = 1;
    }
}

// Cancelling leaves colour and flag alone. The flag makes OnOK colour all of several texts.
void RichTextDialog::OnColour()
{
    CColorDialog dlg(m_crColour, CC_FULLOPEN | CC_RGBINIT, this);
    dlg.m_cc.lpCustColors = pGetCustomColors();
    if (dlg.DoModal() != IDOK)
        return;
    m_crColour = dlg.GetColor();
    m_bColourChanged = 1;
    vSetColour(m_crColour);
}

void RichTextDialog::OnOpenArchive()
{
    CRTextArchiveDlg dlg(1, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_editor.SendMessage(WM_SETREDRAW, FALSE);
    // The archive delivers plain text, so the selection's format is remembered before everything
    // is replaced and is put on the new text afterwards.
    CHARFORMAT cf{};
    m_editor.GetSelectionCharFormat(cf);
    m_editor.SetSel(0, -1);
    m_editor.ReplaceSel(dlg.m_strText, TRUE);
    m_editor.SetSel(0, -1);
    // Only attributes the old selection had throughout are still in the mask; mixed ones are left
    // out and not forced on the new text.
    cf.dwMask &= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_FACE | CFM_SIZE | CFM_CHARSET;
    m_editor.SetSelectionCharFormat(cf);
    m_editor.SetSel(0, 0);
    vUpdateZoom();
    m_editor.SendMessage(WM_SETREDRAW, TRUE);
    m_editor.Invalidate();
}

void RichTextDialog::OnSaveArchive()
{
    using namespace kvrichdlg;
    CRTextArchiveDlg dlg(0, this);
    m_editor.GetWindowText(dlg.m_strText);
    if (dlg.m_strText.GetLength() > nRichArchiveTextLimit)
    {
        CString strWarning;
        strWarning.LoadString(nRichIdsTooLongForArchive);
        AfxMessageBox(strWarning, MB_OK);
    }
    dlg.DoModal();
}

void RichTextDialog::OnInsert()
{
    // The menu reads the project's truss marks itself to grey what would be empty.
    CRect rc;
    GetWindowRect(rc);
    CRInsertTableMenu menu(IDR_INSERT_MENU);
    menu.vSetPoint(rc.CenterPoint().x, rc.bottom);
    // TPM_RETURNCMD makes the menu return the choice instead of sending a command message, so the
    // handler is called directly. 0 means the menu was dismissed.
    const int nCommand = menu.nTrack(this, TPM_CENTERALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD);
    if (nCommand > 0)
        OnInsertTable((UINT)nCommand);
}

CString RichTextDialog::strTableText(UINT nCommand)
{
    // The summary typed into a text counts what the user picked; the same
    // table refreshed later counts the whole project.
    if (kvrichdlg::nRichTableKind(nCommand) == RICH_TABLE_DECKING_SUMMARY)
        return strDeckingTotalLine(pGetActiveDoc(), true);
    return strRichTableText(kvrichdlg::nRichTableKind(nCommand));
}

void RichTextDialog::vInsertTableText(const CString& strText, bool bReplaceAll)
{
    // An empty table leaves the editor as it was, even when the whole text was to be replaced.
    if (strText.IsEmpty())
        return;
    ::vInsertTableText(strText, g_pszRichTableFace, bReplaceAll, m_editor);
    vUpdateZoom();
}

// With automatic update checked the table replaces the whole text and its kind is remembered;
// otherwise it is inserted as ordinary content and the remembered kind stays as it was. Commands
// without a table kind are ignored.
void RichTextDialog::OnInsertTable(UINT nID)
{
    const int nKind = kvrichdlg::nRichTableKind(nID);
    if (nKind == 0)
        return;
    const bool bAuto = IsDlgButtonChecked(IDC_AUTO_UPDATE) == BST_CHECKED;
    if (nKind == RICH_TABLE_METALWORK || nKind == RICH_TABLE_METALWORK_LEGEND || nKind == RICH_TABLE_DECKING_CUTTING ||
        nKind == RICH_TABLE_DECKING_ANCILLARY)
    {
        // These tables are built line by line in the editor itself.
        if (nKind == RICH_TABLE_METALWORK)
            vBuildMetalwork(bAuto, m_editor);
        else if (nKind == RICH_TABLE_METALWORK_LEGEND)
            vBuildMetalworkLegend(bAuto, m_editor);
        else if (nKind == RICH_TABLE_DECKING_CUTTING)
            vBuildDeckingCutting(bAuto, m_editor, nullptr);
        else
            vBuildDeckingAncillary(bAuto, m_editor, nullptr);
        // The builders write to the editor directly, so the zoom is adjusted here; the other
        // branch gets this from vInsertTableText.
        vUpdateZoom();
    }
    else
        vInsertTableText(strTableText(nID), bAuto);
    if (bAuto)
        vSetTableKind(nKind);
}

void RichTextDialog::OnUpdateInsertTable(CCmdUI* pCmdUI) { CRInsertTableMenu::vKeepItemState(pCmdUI); }

// Makes the editor follow the automatic update box: unchecked allows typing unless the text is
// locked, undecided changes nothing, and checked closes the editor because the content then comes
// from a table.
void RichTextDialog::vApplyAutoUpdateRule()
{
    const UINT nState = IsDlgButtonChecked(IDC_AUTO_UPDATE);
    if (nState == BST_UNCHECKED)
    {
        if (!m_bLocked)
            m_editor.EnableWindow(TRUE);
        return;
    }
    if (nState != BST_CHECKED)
        return;
    // Asked only when text that did not come from a table would be lost. Answering No takes the
    // check back and leaves the editor open.
    if (m_nChosenTableKind == 0 && m_editor.GetTextLengthEx(GTL_DEFAULT) > 0)
    {
        CString strQuestion;
        strQuestion.LoadString(kvrichdlg::nRichIdsOverwriteWithTable);
        if (AfxMessageBox(strQuestion, MB_ICONWARNING | MB_YESNO) == IDNO)
        {
            CheckDlgButton(IDC_AUTO_UPDATE, BST_UNCHECKED);
            return;
        }
    }
    m_editor.EnableWindow(FALSE);
    // Moves the focus on to the insert button, since a disabled editor cannot take input.
    if (CWnd* pInsert = GetDlgItem(IDC_INSERT))
        GotoDlgCtrl(pInsert);
}

void RichTextDialog::OnAutoUpdate() { vApplyAutoUpdateRule(); }

// Writes the shared values first and then, for several texts, the individual changes. The base
// class comes last because it ends the dialog, and everything before it still reads the controls.
void RichTextDialog::OnOK()
{
    if (m_editor.GetSafeHwnd() == nullptr)
    {
        CGDlgToolBar::OnOK();
        return;
    }
    const INT_PTR nTexts = m_aTexts.GetSize();
    const BYTE bPaper = IsDlgButtonChecked(IDC_SCALE) == BST_CHECKED && IsDlgButtonChecked(IDC_PAPER) != BST_CHECKED ? 0 : 1;
    // A single text always gets the scale its RTF was edited in. Several keep their own unless the
    // size or mode was changed.
    if (m_bSizeChanged || nTexts == 1)
        for (INT_PTR i = 0; i < nTexts; ++i)
        {
            m_aTexts[i]->m_bPaperHeight = bPaper;
            // Records the scale at the time of editing, such as 0.02 for 50, so that OnInitDialog
            // can make up for a drawing scale changed since.
            m_aTexts[i]->m_dScaleRef = 1.0 / std::max(m_dScaleF, 1.0);
            m_aTexts[i]->m_dSizeFactor = m_dSizeScale;
        }
    if (!m_edAngle.strGetText().IsEmpty())
        for (INT_PTR i = 0; i < nTexts; ++i)
            m_aTexts[i]->m_dAngle = kvrichdlg::dRichFieldValue(m_edAngle);
    // The editor holds the single text or the content the texts share, so all of them receive it.
    // When it is empty, their RTF stays as it is.
    if (m_editor.GetTextLengthEx(GTL_DEFAULT) > 0)
    {
        const CString strRtf = strStreamOut();
        for (INT_PTR i = 0; i < nTexts; ++i)
        {
            m_aTexts[i]->m_strRtf = strRtf;
            // The sizes now live in the RTF; a positive fixed height left here would override
            // them.
            m_aTexts[i]->m_dHeight = 0.0;
            m_aTexts[i]->vParseRichEdit(m_editor);
        }
    }
    // Under the flag only, so differing anchors and a stored value such as 24 survive an OK that
    // did not touch the buttons.
    if (m_bVertAlignChanged)
    {
        const int v = bIsPressed(ID_ANCHOR_MIDDLE) ? RichText::VALIGN_MIDDLE
                      : bIsPressed(ID_ANCHOR_BOTTOM) ? RichText::VALIGN_BOTTOM
                                                     : RichText::VALIGN_TOP;
        for (INT_PTR i = 0; i < nTexts; ++i)
            m_aTexts[i]->m_nVertAlign = v;
    }
    const UINT nAuto = IsDlgButtonChecked(IDC_AUTO_UPDATE);
    // An undecided box means the texts had different table kinds, and each keeps its own.
    if (nAuto != BST_INDETERMINATE)
        for (INT_PTR i = 0; i < nTexts; ++i)
            m_aTexts[i]->m_nTableKind = nAuto == BST_CHECKED ? m_nChosenTableKind : 0;
    if (nTexts > 1)
    {
        double v = 0.0;
        if (m_bSizeChanged)
        {
            // The wanted scale height: a paper entry of 2.5 at m_dScaleF 50 gives 125, which the
            // loop turns into 125 / 0.05 = 2500 twips. An empty or unreadable field gives 0 and
            // drops the size change.
            v = s_bPaperMode ? kvrichdlg::dRichFieldValue(m_edPaperHeight) * m_dScaleF : kvrichdlg::dRichFieldValue(m_edScaleHeight);
            if (v == 0.0)
                m_bSizeChanged = 0;
        }
        const bool bBold = bIsPressed(ID_BOLD), bUnderline = bIsPressed(ID_UNDERLINE), bItalic = bIsPressed(ID_ITALIC);
        const WORD wAlign = bIsPressed(ID_ALIGN_RIGHT) ? PFA_RIGHT : bIsPressed(ID_ALIGN_CENTRE) ? PFA_CENTER : PFA_LEFT;
        // Each text takes its turn in the editor: streamed in, changed, streamed out and parsed.
        // Formatting inside a text that was not changed in the dialog is kept this way.
        for (INT_PTR i = 0; i < nTexts; ++i)
        {
            RichText* pText = m_aTexts[i];
            m_editor.SetWindowText("");
            vStreamIn(pText->m_strRtf);
            m_editor.SetSel(0, -1);
            // Effects are only switched on here; a button that is not pressed leaves whatever the
            // text already has.
            if (bBold)
                vSetEffect(CFE_BOLD, false);
            if (bUnderline)
                vSetEffect(CFE_UNDERLINE, false);
            if (bItalic)
                vSetEffect(CFE_ITALIC, false);
            // For a locked text vSetEffect moves the selection to the start, so everything is
            // selected again for the steps that follow.
            m_editor.SetSel(0, -1);
            if (m_bAlignChanged)
                vApplyAlignment(wAlign);
            if (m_bFaceChanged)
                vSetFace(m_strFace);
            if (m_bColourChanged)
                vSetColour(m_crColour);
            if (m_bSizeChanged)
            {
                pText->m_dHeight = 0.0;
                CHARFORMAT cf{};
                cf.dwMask = CFM_SIZE;
                cf.yHeight = std::min(kvrichdlg::nRichRound(v / (m_dScaleF / 1000.0)), (int)MAX_TWIPS);
                m_editor.SendMessage(EM_SETCHARFORMAT, SCF_ALL, (LPARAM)&cf);
            }
            pText->m_strRtf = strStreamOut();
            // Parsed from the editor while it still holds this text, so the styles and lines match
            // the RTF just stored.
            pText->vParseRichEdit(m_editor);
        }
    }
    CGDlgToolBar::OnOK();
}

void RichTextDialog::OnSize(UINT nType, int cx, int cy)
{
    CWnd* pEditor = GetDlgItem(IDC_EDITOR);
    CWnd* pOk = GetDlgItem(IDOK);
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    CWnd* pInsert = GetDlgItem(IDC_INSERT);
    CWnd* pAuto = GetDlgItem(IDC_AUTO_UPDATE);
    // Size messages can arrive while the dialog is being created, before its controls exist.
    if (pEditor != nullptr && pOk != nullptr && pCancel != nullptr && pInsert != nullptr && pAuto != nullptr)
    {
        CRect rc;
        pEditor->GetWindowRect(rc);
        ScreenToClient(rc);
        const int nHeight = cy;
        // The editor keeps its top left corner and takes the remaining room, less 40 units before
        // DPI scaling at the bottom for the row of buttons. OK and Cancel hang on the right edge,
        // the insert button and the update box on the left.
        pEditor->SetWindowPos(nullptr, 0, 0, cx - nScaleByDpi(20), cy - rc.top - nScaleByDpi(40),
                              SWP_NOZORDER | SWP_NOMOVE);
        pInsert->SetWindowPos(nullptr, nScaleByDpi(10), nHeight - nScaleByDpi(30), 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        pAuto->SetWindowPos(nullptr, nScaleByDpi(100), nHeight - nScaleByDpi(32), 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        pOk->SetWindowPos(nullptr, cx - nScaleByDpi(140), nHeight - nScaleByDpi(30), 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        pCancel->SetWindowPos(nullptr, cx - nScaleByDpi(70), nHeight - nScaleByDpi(30), 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    }
    CGDlgToolBar::OnSize(nType, cx, cy);
}

void RichTextDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CGDlgToolBar::OnGetMinMaxInfo(lpMMI);
    // Set after the base class so that these limits win. They keep the left and right groups of
    // the bottom row apart and leave the editor some height.
    lpMMI->ptMinTrackSize.x = nScaleByDpi(350);
    lpMMI->ptMinTrackSize.y = nScaleByDpi(315);
}
