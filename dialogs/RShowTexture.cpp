/*
 * Lets the user pick textures, transparencies and fill colours for the 3D view, writing each
 * choice straight into the active project. OnInitDialog fills the controls from the project and
 * records the values it found; m_bOpened is set last and opens the way for the apply methods. Each
 * apply method stores its values and then sends the reload command to the active child frame. OnOK
 * therefore has nothing left to store, while OnCancel writes the recorded values back and reloads.
 * The metal-web row is special, since one choice there can set eight project texts.
 */
#include "dialogs/RShowTexture.h"

#include "app/KapDoc.h"
#include "dialogs/RShowLight.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "project/RCommon.h"

#include <cstdlib>

namespace showtexture {

// One texture row: its combo box, the number of the project text it sets, the word its file names
// begin with, and whether it offers a "none" entry.
struct Row
{
    int nComboId;
    int nCommonText;
    const char* pszWord;
    bool bNone;
};

// The position in this table is also the index into m_arRows, m_aCombos and m_arOpenedNames, so
// its length must match nRows. Combo numbers must lie from 1310 to 2328, the range in the message
// map.
const Row kRows[CRShowTexture::nRows] = {
    {1310, 4, "wall", false},  {1311, 5, "wall", false},      {1392, 8, "wall", false},
    {1312, 6, "wall", false},  {1313, 7, "roof", true},       {1778, 16, "ceil", true},
    {1498, 10, "wood", false}, {1499, 11, "wood", false},     {1576, 13, "wall", false},
    {1629, 14, "prof", false}, {1693, 15, "prof", false},     {1964, 20, "wood", false},
    {2298, 28, "decking", false}, {2328, 29, "metalweb", false},
};

constexpr int kMetalWebCombo = 2328;
constexpr UINT kNoneText = 62239;
constexpr UINT kReloadTextures = 33159;
constexpr int kRoofSlider = 1977;
constexpr int kDeckingSlider = 2297;
constexpr int kRoofColor = 1481, kRoofFilled = 1797;
constexpr int kCeilingColor = 1995, kCeilingFilled = 1994;
constexpr int kDeckingColor = 2307, kDeckingFilled = 2306;
constexpr int kCommonRoofTransparency = 271, kCommonDeckingTransparency = 348;
constexpr int kCommonRoofFilled = 272, kCommonCeilingFilled = 282, kCommonDeckingFilled = 349;
// The common texts a metal-web choice writes: the six joist depths, then
// the two special sizes.
const int kMetalWebTexts[] = {29, 30, 31, 32, 33, 34, 36, 37};
// Texts of the whole texture range, kept at opening for Cancel.
constexpr int kFirstText = 4, kLastText = 37;

// Cuts at the last dot, so "a.b.png" gives "a.b". A name without a dot comes back whole.
CString strWithoutExtension(const CString& strName)
{
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

CString strExtension(const CString& strName)
{
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Mid(nDot) : CString();
}

CString strNoneText()
{
    CString str;
    str.LoadString(kNoneText);
    return str;
}

} // namespace showtexture

BOOL CRShowTexture::CRFillColorBtn::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class handles the message first, because the callback reads the button's
    // m_clrColor.
    const BOOL bResult = CColorBtn::OnChildNotify(message, wParam, lParam, pResult);
    // Every click applies, a colour chosen or not: the fill flag and colour
    // go to the project and the 3D view reloads.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && m_fnChosen)
        m_fnChosen();
    return bResult;
}

BEGIN_MESSAGE_MAP(CRShowTexture, CRPropPage)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1310, 2328, OnTextureChanged)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_BN_CLICKED(1797, OnRoofFill)
    ON_BN_CLICKED(1994, OnCeilingFill)
    ON_BN_CLICKED(2306, OnDeckingFill)
END_MESSAGE_MAP()

CRShowTexture::CRShowTexture() : CRPropPage(348)
{
    for (const showtexture::Row& row : showtexture::kRows)
        m_arRows.push_back({row.nComboId, row.nCommonText});
    // The callbacks hold this page's address, so the page must not be copied or moved once it is
    // constructed.
    m_btnRoof.m_fnChosen = [this] { OnRoofFill(); };
    m_btnCeiling.m_fnChosen = [this] { OnCeilingFill(); };
    m_btnDecking.m_fnChosen = [this] { OnDeckingFill(); };
}

// Turns a file of a metal-web set into the name the combo lists: "_metalweb_10.png" has its last
// underscore at 9, so the eight characters from position 1 remain and give "metalweb.png". A name
// with no underscore after position 1 gives an empty string. The first character is dropped
// unchecked, so the argument should begin with an underscore.
CString CRShowTexture::strGetMetalWebBaseName(const CString& strFileName)
{
    const CString strBase = showtexture::strWithoutExtension(strFileName);
    const int nLast = strBase.ReverseFind('_');
    if (nLast <= 1)
        return CString();
    return strBase.Mid(1, nLast - 1) + showtexture::strExtension(strFileName);
}

CString CRShowTexture::strGetTextureFolder() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->strGetTextureFolder() : CString();
}

// Looks for the files behind a listed picture: "metalweb.png" searches for "_metalweb_*.png". A
// set counts as found only with exactly six files. Otherwise, and for other file types, the array
// holds the given name six times and the result is false, so the caller gets six entries either
// way.
bool CRShowTexture::bFindMetalWebSet(const CString& strName, CStringArray& arNames) const
{
    arNames.RemoveAll();
    CString strExt = showtexture::strExtension(strName);
    strExt.MakeUpper();
    if (strExt == ".PNG")
    {
        // No separator is put between folder and name, so the folder has to end with one.
        const CString strPattern = strGetTextureFolder() + "_" + showtexture::strWithoutExtension(strName) + "_*"
            + showtexture::strExtension(strName);
        WIN32_FIND_DATA fd {};
        HANDLE hFind = FindFirstFile(strPattern, &fd);
        if (hFind != INVALID_HANDLE_VALUE)
        {
            do
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    arNames.Add(fd.cFileName);
            while (FindNextFile(hFind, &fd));
            FindClose(hFind);
        }
        if (arNames.GetSize() == 6)
            return true;
    }
    arNames.RemoveAll();
    for (int i = 0; i < 6; ++i)
        arNames.Add(strName);
    return false;
}

// Spreads a choice over the metal-web texts. Without a set all eight get the same picture; with
// one, the part after the last underscore decides: "_metalweb_12.png" has the suffix 12 and goes
// to text 32.
void CRShowTexture::vApplyMetalWebSet(bool bFound, const CStringArray& arNames, CRCommon* pCommon)
{
    if (arNames.GetSize() != 6)
        return;
    if (!bFound)
    {
        for (int nText : showtexture::kMetalWebTexts)
            pCommon->vSetText(nText, arNames[0]);
        return;
    }
    for (INT_PTR i = 0; i < arNames.GetSize(); ++i)
    {
        const CString strBase = showtexture::strWithoutExtension(arNames[i]);
        const CString strSuffix = strBase.Mid(strBase.ReverseFind('_') + 1);
        int nText = -1;
        // These are the digits that occur in the six depths. The test keeps atoi away from
        // suffixes such as "LM240", which are compared as words below. Numbers outside the switch
        // set nothing.
        if (strSuffix.SpanIncluding("0124689") == strSuffix)
        {
            switch (atoi(strSuffix))
            {
            case 8: nText = 29; break;
            case 9: nText = 30; break;
            case 10: nText = 31; break;
            case 12: nText = 32; break;
            case 14: nText = 33; break;
            case 16: nText = 34; break;
            default: break;
            }
        }
        else if (strSuffix.CompareNoCase("LM14Plus") == 0)
            nText = 36;
        else if (strSuffix.CompareNoCase("LM240") == 0)
            nText = 37;
        if (nText >= 0)
            pCommon->vSetText(nText, arNames[i]);
    }
}

// Attaches the controls only. Their values are set in OnInitDialog and read directly by the apply
// methods.
void CRShowTexture::DoDataExchange(CDataExchange* pDX)
{
    CRPropPage::DoDataExchange(pDX);
    for (int i = 0; i < nRows; ++i)
        DDX_Control(pDX, m_arRows[i].nComboId, m_aCombos[i]);
    DDX_Control(pDX, showtexture::kRoofSlider, m_sliderRoof);
    DDX_Control(pDX, showtexture::kDeckingSlider, m_sliderDecking);
    DDX_Control(pDX, showtexture::kRoofColor, m_btnRoof);
    DDX_Control(pDX, showtexture::kCeilingColor, m_btnCeiling);
    DDX_Control(pDX, showtexture::kDeckingColor, m_btnDecking);
    DDX_Control(pDX, showtexture::kRoofFilled, m_ruleRoof);
    DDX_Control(pDX, showtexture::kCeilingFilled, m_ruleCeiling);
    DDX_Control(pDX, showtexture::kDeckingFilled, m_ruleDecking);
}

// Tries the stored name first. For metal webs the project holds a single file of the set, which
// the combo does not list under that name, so the set's picture is tried next. The first entry is
// the last resort, for instance when the file is no longer in the folder.
void CRShowTexture::vSelectText(CRImageCombo& combo, const CString& strText, bool bMetalWeb)
{
    if (combo.SelectString(-1, strText) != CB_ERR)
        return;
    if (bMetalWeb && combo.SelectString(-1, strGetMetalWebBaseName(strText)) != CB_ERR)
        return;
    combo.SetCurSel(0);
}

BOOL CRShowTexture::OnInitDialog()
{
    const BOOL bResult = CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return bResult;
    CRCommon* pCommon = pDoc->pGetCommon();
    const CString strFolder = strGetTextureFolder();
    m_arOpenedNames.RemoveAll();
    for (int i = 0; i < nRows; ++i)
    {
        CRImageCombo& combo = m_aCombos[i];
        // The "none" entry goes in before the pictures of the folder.
        if (showtexture::kRows[i].bNone)
            combo.nAddTextItem(showtexture::strNoneText());
        combo.nFillFromFolder(strFolder + showtexture::kRows[i].pszWord + "*", ".bmp, .png");
        const CString strText = pCommon->strGetText(m_arRows[i].nCommonText);
        vSelectText(combo, strText, m_arRows[i].nComboId == showtexture::kMetalWebCombo);
        // Keeps the project's text and not the entry selected, so that vApplyTextures compares
        // with what was really stored.
        m_arOpenedNames.Add(strText);
    }
    m_arOpenedTexts.RemoveAll();
    // The whole range is kept and not just one text per row, because a metal-web choice also
    // writes texts that have no row. Text n lies at index n - 4, so text 29 is entry 25.
    for (int n = showtexture::kFirstText; n <= showtexture::kLastText; ++n)
        m_arOpenedTexts.Add(pCommon->strGetText(n));

    for (CSliderCtrl* pSlider : {&m_sliderRoof, &m_sliderDecking})
    {
        pSlider->SetRange(0, 100);
        pSlider->SetTicFreq(25);
    }
    m_nOpenedRoofTransparency = pCommon->nGetInt(showtexture::kCommonRoofTransparency);
    m_nOpenedDeckingTransparency = pCommon->nGetInt(showtexture::kCommonDeckingTransparency);
    m_sliderRoof.SetPos(m_nOpenedRoofTransparency);
    m_sliderDecking.SetPos(m_nOpenedDeckingTransparency);

    // Ties each colour button to its fill switch, the document's colour and the project's number
    // for the switch, so that one loop can set up all three.
    struct Fill
    {
        CRFillColorBtn& btn;
        CGRuleBtn& rule;
        COLORREF cr;
        int nCommon;
    } fills[] = {{m_btnRoof, m_ruleRoof, pDoc->m_crRoofFill, showtexture::kCommonRoofFilled},
                 {m_btnCeiling, m_ruleCeiling, pDoc->m_crCeilingFill, showtexture::kCommonCeilingFilled},
                 {m_btnDecking, m_ruleDecking, pDoc->m_crDeckingFill, showtexture::kCommonDeckingFilled}};
    for (Fill& fill : fills)
    {
        fill.btn.m_clrColor = fill.cr;
        fill.btn.Invalidate();
        fill.rule.SetCheck(pCommon->nGetInt(fill.nCommon) != 0 ? BST_CHECKED : BST_UNCHECKED);
        fill.rule.vAddRule(&fill.btn, 1, 2);
    }
    m_nOpenedRoofFilled = pCommon->nGetInt(showtexture::kCommonRoofFilled);
    m_nOpenedCeilingFilled = pCommon->nGetInt(showtexture::kCommonCeilingFilled);
    m_nOpenedDeckingFilled = pCommon->nGetInt(showtexture::kCommonDeckingFilled);
    m_crOpenedRoof = pDoc->m_crRoofFill;
    m_crOpenedCeiling = pDoc->m_crCeilingFill;
    m_crOpenedDecking = pDoc->m_crDeckingFill;
    // Set only when everything above is recorded. Until then the apply methods return early, and
    // OnCancel has nothing to restore.
    m_bOpened = true;
    return bResult;
}

// Writes all rows that have a selection, not just the one that changed, and then reloads the view
// once.
void CRShowTexture::vApplyTextures()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !m_bOpened)
        return;
    CRCommon* pCommon = pDoc->pGetCommon();
    const CString strNone = showtexture::strNoneText();
    for (int i = 0; i < nRows; ++i)
    {
        CRImageCombo& combo = m_aCombos[i];
        const int nSel = combo.GetCurSel();
        // A row without a selection leaves the project's text as it is.
        if (nSel < 0)
            continue;
        CString strText;
        combo.GetLBText(nSel, strText);
        if (strText.IsEmpty())
            continue;
        // The word for "none" is for display only; the project stores an empty text.
        if (strText.CompareNoCase(strNone) == 0)
            strText.Empty();
        const bool bMetalWeb = m_arRows[i].nComboId == showtexture::kMetalWebCombo;
        const CString& strOpened = m_arOpenedNames[i];
        // The metal-web row shows a set by its representative picture.
        const bool bSame = strText.CompareNoCase(strOpened) == 0
            || (bMetalWeb && strText.CompareNoCase(strGetMetalWebBaseName(strOpened)) == 0);
        if (!bSame)
            m_bChanged = true;
        if (bMetalWeb)
        {
            CStringArray arNames;
            const bool bFound = bFindMetalWebSet(strText, arNames);
            vApplyMetalWebSet(bFound, arNames, pCommon);
        }
        else
            pCommon->vSetText(m_arRows[i].nCommonText, strText);
    }
    vSendToActiveChildFrame(showtexture::kReloadTextures);
}

// The message range takes in numbers that are not texture combos, so the sender is looked up in
// the rows before anything is applied.
void CRShowTexture::OnTextureChanged(UINT nID)
{
    for (const CRTextureData& row : m_arRows)
        if (row.nComboId == (int)nID)
        {
            vApplyTextures();
            return;
        }
}

void CRShowTexture::vApplySliders(CScrollBar* pScrollBar)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !m_bOpened || pScrollBar == nullptr)
        return;
    // Both transparencies are stored whichever slider moved. The scroll code is not examined, so
    // the view also follows while a slider is being dragged.
    const int nID = pScrollBar->GetDlgCtrlID();
    if (nID != showtexture::kRoofSlider && nID != showtexture::kDeckingSlider)
        return;
    CRCommon* pCommon = pDoc->pGetCommon();
    pCommon->vSetInt(showtexture::kCommonRoofTransparency, m_sliderRoof.GetPos());
    pCommon->vSetInt(showtexture::kCommonDeckingTransparency, m_sliderDecking.GetPos());
    vSendToActiveChildFrame(showtexture::kReloadTextures);
}

void CRShowTexture::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CRPropPage::OnHScroll(nSBCode, nPos, pScrollBar);
    vApplySliders(pScrollBar);
}

void CRShowTexture::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CRPropPage::OnVScroll(nSBCode, nPos, pScrollBar);
    vApplySliders(pScrollBar);
}

// Shared by the three fills; the member pointer says which of the document's colours to set. The
// switch is stored as 1 or 0, and the colour is stored even when the switch is off.
void CRShowTexture::vApplyFill(int nCommon, const CGRuleBtn& rule, const CColorBtn& btn, COLORREF CKapDoc::*pcrFill)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !m_bOpened)
        return;
    pDoc->pGetCommon()->vSetInt(nCommon, rule.GetCheck() == BST_CHECKED ? 1 : 0);
    pDoc->*pcrFill = btn.m_clrColor;
    vSendToActiveChildFrame(showtexture::kReloadTextures);
}

// Reached in two ways, as are the two below: by the fill switch through the message map, and by
// the colour button through m_fnChosen.
void CRShowTexture::OnRoofFill()
{
    vApplyFill(showtexture::kCommonRoofFilled, m_ruleRoof, m_btnRoof, &CKapDoc::m_crRoofFill);
}

void CRShowTexture::OnCeilingFill()
{
    vApplyFill(showtexture::kCommonCeilingFilled, m_ruleCeiling, m_btnCeiling, &CKapDoc::m_crCeilingFill);
}

void CRShowTexture::OnDeckingFill()
{
    vApplyFill(showtexture::kCommonDeckingFilled, m_ruleDecking, m_btnDecking, &CKapDoc::m_crDeckingFill);
}

void CRShowTexture::OnOK() { CRPropPage::OnOK(); }

void CRShowTexture::OnCancel()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a finished OnInitDialog the recorded texts would be missing, and reading them here
    // would run past the array.
    if (pDoc != nullptr && m_bOpened)
    {
        CRCommon* pCommon = pDoc->pGetCommon();
        for (int n = showtexture::kFirstText; n <= showtexture::kLastText; ++n)
            pCommon->vSetText(n, m_arOpenedTexts[n - showtexture::kFirstText]);
        pCommon->vSetInt(showtexture::kCommonRoofTransparency, m_nOpenedRoofTransparency);
        pCommon->vSetInt(showtexture::kCommonDeckingTransparency, m_nOpenedDeckingTransparency);
        pCommon->vSetInt(showtexture::kCommonRoofFilled, m_nOpenedRoofFilled);
        pCommon->vSetInt(showtexture::kCommonCeilingFilled, m_nOpenedCeilingFilled);
        pCommon->vSetInt(showtexture::kCommonDeckingFilled, m_nOpenedDeckingFilled);
        pDoc->m_crRoofFill = m_crOpenedRoof;
        pDoc->m_crCeilingFill = m_crOpenedCeiling;
        pDoc->m_crDeckingFill = m_crOpenedDecking;
        // Sent after all values are back, so that the view reloads with the restored project and
        // not with a mixture.
        vSendToActiveChildFrame(showtexture::kReloadTextures);
    }
    CRPropPage::OnCancel();
}
