/*
 * Lets the user edit one or many 3D drawing objects in a two-page property sheet. Each page loads
 * the values its objects share and leaves a control blank or unset where they differ; OK writes
 * back the controls that hold a value, so differing values survive. bEditProperties gathers the
 * objects, nDoModalEx runs the sheet, and footprints and clashes are rebuilt afterwards. The pages
 * hold pointers and write straight into the objects, which must therefore outlive the sheet. A
 * page can also be built around one template object; the geometry page then leaves out the end
 * points.
 */
#include "core/R3DDrawingObjectDlg.h"

#include <cmath>
#include <functional>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/R3DDrawingObject.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxException.h"
#include "platform/win32/ui/WinCtrl.h"
#include "runtime/DlgHelpers.h"

namespace kv3ddlg
{
constexpr UINT nGeomPageId = 3113;
constexpr UINT nStylePageId = 3114;
constexpr UINT nSheetCaption = 61882;
constexpr UINT nStyleCaption = 61880;
// Values this close count as equal and the box shows the first object's. OK then gives that one
// value to all: 100.00 and 100.08 both become 100.00.
constexpr double dSameTolerance = 0.1;
constexpr int nDecimals = 2;
constexpr double dSmallestSize = 1.0;

// Some ids work as ranges: the button number is added to idRefFirst for references 0 to 8 and to
// idRectangle for profiles 0 and 1. These ids must stay consecutive and in this order.
enum
{
    idMark = 1126, idMarkPos = 1167, idMarkSide = 1169, idTextHeight = 1091, idFont = 1566,
    idRefFirst = 2157, idRefLast = 2165, idRectangle = 2153, idCircle = 2154, idWidth = 2155, idHeight = 2156,
    idRadius = 1406, idStartX = 1128, idStartY = 1129, idStartZ = 1179, idEndX = 1006, idEndY = 1009,
    idEndZ = 1130, idHorizontal = 1036,
    idBorderType = 1111, idBorderEdit = 1579, idBorderThickness = 1123, idBorderColorCheck = 1796,
    idBorderColor = 1481, idSepBorder = 1916, idFilling = 2087, idFillColor = 1798, idSepFilling = 1917,
    idSepLineFilling = 2092, idFillLineType = 2090, idFillLineEdit = 2089, idFillThickness = 2091,
    idSpacing = 1321, idSep3D = 2168, id3DColor = 2169, idTransparency = 1977,
};

// Controls of the end points that the drawing preferences hide.
constexpr int aPointControls[] = {idStartX, idStartY, idStartZ, idEndX, idEndY, idEndZ, idHorizontal,
                                  1193, 1194, 1195, 1246, 1782, 1783, 1905, 2170};

constexpr WORD nSigned = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
constexpr WORD nUnsigned = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT;
constexpr WORD nSpacing = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_PLUS;

// Whether every object gives the same value, within the tolerance.
template <class F> bool bAllAgree(const CR3DObjectList& aObjects, F get, double dTolerance = 0.0)
{
    // Values are measured against the first non-null object, not the neighbour, so small steps
    // can't add up: 1.00, 1.08 and 1.16 with tolerance 0.1 fail at the third. Null entries are
    // skipped, and a list without objects agrees.
    const CR3DDrawingObject* pFirst = nullptr;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        const CR3DDrawingObject* p = aObjects[i];
        if (p == nullptr)
            continue;
        if (pFirst == nullptr)
            pFirst = p;
        else if (std::fabs(double(std::invoke(get, *p)) - double(std::invoke(get, *pFirst))) > dTolerance)
            return false;
    }
    return true;
}

short& nStartPage()
{
    // Static storage is needed because the sheet keeps this address in m_pnStartPage. All sheets
    // share the one value for the life of the program.
    static short s_nPage = 0;
    return s_nPage;
}
} // namespace kv3ddlg

bool bAllVertical(const CR3DObjectList& aObjects)
{
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (aObjects[i] != nullptr && !aObjects[i]->bIsVertical())
            return false;
    return true;
}

void vCollectEndPnts(const CR3DObjectList& aObjects, CGPointArray& aStart, CGPointArray& aEnd)
{
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (aObjects[i] != nullptr)
        {
            aStart.Add(aObjects[i]->m_StartPnt);
            aEnd.Add(aObjects[i]->m_EndPnt);
        }
}

// Coordinate 0 is x, 1 is y and any other z. A point further than 0.1 from the first gives an
// empty string and so a blank box: x values 0, 0.05 and 0.3 fail at the last.
CString strCommonCoordinate(const CGPointArray& aPnts, int nCoordinate)
{
    if (aPnts.GetSize() == 0)
        return CString();
    auto coord = [nCoordinate](const CGPoint& p) { return nCoordinate == 0 ? p.x : nCoordinate == 1 ? p.y : p.z; };
    const double dFirst = coord(aPnts[0]);
    for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
        if (std::fabs(coord(aPnts[i]) - dFirst) > kv3ddlg::dSameTolerance)
            return CString();
    CString str;
    // Six decimals are kept, so 1234.5 appears as 1234.500000. Rounding to two places, as for the
    // sizes, could move points on OK.
    str.Format("%f", dFirst);
    return str;
}

// Geometry page ---------------------------------------------------------------

CR3DDrawingObjectGeomPage::CR3DDrawingObjectGeomPage(const CR3DObjectList& aObjects)
    : CRPropPage(kv3ddlg::nGeomPageId)
{
    m_aObjects.Append(aObjects);
}

CR3DDrawingObjectGeomPage::CR3DDrawingObjectGeomPage(CR3DDrawingObject* pTemplate)
    : CRPropPage(kv3ddlg::nGeomPageId, kv3ddlg::nSheetCaption), m_bTemplate(true)
{
    // With m_bTemplate set, OnInitDialog hides the end point controls and OnOK leaves the
    // coordinates alone.
    m_aObjects.Add(pTemplate);
}

BOOL CR3DDrawingObjectGeomPage::OnInitDialog()
{
    using namespace kv3ddlg;
    CRPropPage::OnInitDialog();
    // The edits are attached before anything is shown, as the code below fills them through these
    // members. Coordinates and text height accept a minus sign, the profile sizes do not.
    m_edTextHeight.bSubclassEdit(idTextHeight, this, nSigned);
    m_edWidth.bSubclassEdit(idWidth, this, nUnsigned);
    m_edHeight.bSubclassEdit(idHeight, this, nUnsigned);
    m_edRadius.bSubclassEdit(idRadius, this, nUnsigned);
    m_edStartX.bSubclassEdit(idStartX, this, nSigned);
    m_edStartY.bSubclassEdit(idStartY, this, nSigned);
    m_edStartZ.bSubclassEdit(idStartZ, this, nSigned);
    m_edEndX.bSubclassEdit(idEndX, this, nSigned);
    m_edEndY.bSubclassEdit(idEndY, this, nSigned);
    m_edEndZ.bSubclassEdit(idEndZ, this, nSigned);
    // The first object supplies the shown values, so the list must start with a real object; an
    // empty list throws.
    if (m_aObjects.GetSize() == 0)
        AfxThrowInvalidArgException();
    const CR3DDrawingObject& F = *m_aObjects[0];

    // Differing marks show as a blank box, and OnOK treats blank as no change.
    m_strMark = bSameString(&CR3DDrawingObject::strGetMark, m_aObjects) ? F.m_strMark : CString();
    vFillTextAlignCombos(static_cast<CComboBox*>(GetDlgItem(idMarkPos)),
                         static_cast<CComboBox*>(GetDlgItem(idMarkSide)));
    // -1 stands for differing values. SetCurSel(-1) clears the combo, GetCurSel gives -1 back
    // while nothing is selected, and OnOK then skips the field.
    m_nMarkPos = bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_nMarkPos; }) ? F.m_nMarkPos : -1;
    m_nMarkSide =
        bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_nMarkSide; }) ? F.m_nMarkSide : -1;
    if (bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_dTextHeight; }, dSameTolerance))
        m_edTextHeight.vSetValue(F.m_dTextHeight, nDecimals);

    m_cbFont.SubclassDlgItem(idFont, this);
    m_cbFont.vFillFonts();
    if (bSameString(&CR3DDrawingObject::m_strFont, m_aObjects))
    {
        // A font that is not in the list leaves the combo unselected, so OnOK keeps the objects'
        // own font.
        const int nFound = m_cbFont.FindStringExact(-1, F.m_strFont);
        CString strFound;
        if (nFound >= 0)
            m_cbFont.GetLBText(nFound, strFound);
        // The list's search ignores case; the face name must match exactly.
        if (nFound >= 0 && strFound == F.m_strFont)
            m_cbFont.SetCurSel(nFound);
    }

    m_nProfile = bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_nProfile; }) ? F.m_nProfile : -1;
    if (bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_dRadius; }, dSameTolerance))
        m_edRadius.vSetValue(F.m_dRadius, nDecimals);
    if (bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_dWidth; }, dSameTolerance))
        m_edWidth.vSetValue(F.m_dWidth, nDecimals);
    if (bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_dHeight; }, dSameTolerance))
        m_edHeight.vSetValue(F.m_dHeight, nDecimals);
    m_nReference = bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.nGetReference(); })
                       ? F.nGetReference()
                       : -1;

    if (m_bTemplate)
    {
        for (int nId : aPointControls)
            if (CWnd* pItem = GetDlgItem(nId))
                pItem->ShowWindow(SW_HIDE);
    }
    else
    {
        CGPointArray aStart, aEnd;
        vCollectEndPnts(m_aObjects, aStart, aEnd);
        m_edStartX.SetWindowText(strCommonCoordinate(aStart, 0));
        m_edStartY.SetWindowText(strCommonCoordinate(aStart, 1));
        m_edStartZ.SetWindowText(strCommonCoordinate(aStart, 2));
        m_edEndX.SetWindowText(strCommonCoordinate(aEnd, 0));
        m_edEndY.SetWindowText(strCommonCoordinate(aEnd, 1));
        m_edEndZ.SetWindowText(strCommonCoordinate(aEnd, 2));
        CString strStartZ, strEndZ;
        m_edStartZ.GetWindowText(strStartZ);
        m_edEndZ.GetWindowText(strEndZ);
        if (strStartZ == strEndZ)
        {
            CheckDlgButton(idHorizontal, BST_CHECKED);
            // CheckDlgButton sends no click message, so the handler that copies the start height
            // and locks the end box is called here.
            OnHorizontal();
        }
        // The reference buttons are locked only if every object is vertical; a single other object
        // keeps them open for the whole selection.
        if (bAllVertical(m_aObjects))
            for (int nId = idRefFirst; nId <= idRefLast; ++nId)
                if (CWnd* pItem = GetDlgItem(nId))
                    pItem->EnableWindow(FALSE);
    }
    // The members must reach the controls before OnProfile runs, because it begins with
    // vTakeValues. In the other order the unfilled controls would overwrite the mark, its position
    // and side, the profile and the reference just worked out.
    vShowValues();
    OnProfile();
    return TRUE;
}

void CR3DDrawingObjectGeomPage::vShowValues()
{
    using namespace kv3ddlg;
    SetDlgItemText(idMark, m_strMark);
    static_cast<CComboBox*>(GetDlgItem(idMarkPos))->SetCurSel(m_nMarkPos);
    static_cast<CComboBox*>(GetDlgItem(idMarkSide))->SetCurSel(m_nMarkSide);
    for (int i = 0; i < 2; ++i)
        CheckDlgButton(idRectangle + i, m_nProfile == i ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i <= idRefLast - idRefFirst; ++i)
        CheckDlgButton(idRefFirst + i, m_nReference == i ? BST_CHECKED : BST_UNCHECKED);
}

void CR3DDrawingObjectGeomPage::vTakeValues()
{
    using namespace kv3ddlg;
    GetDlgItemText(idMark, m_strMark);
    m_nMarkPos = static_cast<CComboBox*>(GetDlgItem(idMarkPos))->GetCurSel();
    m_nMarkSide = static_cast<CComboBox*>(GetDlgItem(idMarkSide))->GetCurSel();
    // Starting from -1 keeps "no button checked" apart from profile 0, so a mixed selection stays
    // mixed until the user clicks a button.
    m_nProfile = -1;
    for (int i = 0; i < 2; ++i)
        if (IsDlgButtonChecked(idRectangle + i) == BST_CHECKED)
            m_nProfile = i;
    m_nReference = -1;
    for (int i = 0; i <= idRefLast - idRefFirst; ++i)
        if (IsDlgButtonChecked(idRefFirst + i) == BST_CHECKED)
            m_nReference = i;
}

BOOL CR3DDrawingObjectGeomPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    using namespace kv3ddlg;
    const int nId = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    if ((nId == idRectangle || nId == idCircle) && nCode == BN_CLICKED)
        OnProfile();
    else if (nId == idHorizontal && nCode == BN_CLICKED)
        OnHorizontal();
    else if (nId == idStartZ && nCode == EN_CHANGE)
        OnChangeFromZ();
    return CRPropPage::OnCommand(wParam, lParam);
}

void CR3DDrawingObjectGeomPage::OnProfile()
{
    // A click changes only the buttons, so m_nProfile is read again before it decides. Profile 0
    // opens width and height; profile 1 and a mixed selection (-1) open the radius. Locking only
    // stops typing: OnOK still reads all three boxes.
    vTakeValues();
    m_edRadius.EnableWindow(m_nProfile != 0);
    m_edWidth.EnableWindow(m_nProfile == 0);
    m_edHeight.EnableWindow(m_nProfile == 0);
}

void CR3DDrawingObjectGeomPage::OnHorizontal()
{
    const bool bHorizontal = IsDlgButtonChecked(kv3ddlg::idHorizontal) == BST_CHECKED;
    // Ticking the box copies the start height over the end height; clearing it only unlocks the
    // end box and leaves the copied text there.
    if (bHorizontal)
    {
        CString str;
        m_edStartZ.GetWindowText(str);
        m_edEndZ.SetWindowText(str);
    }
    m_edEndZ.EnableWindow(!bHorizontal);
}

void CR3DDrawingObjectGeomPage::OnChangeFromZ()
{
    // Text changes can arrive while the page is being set up, before the end box is attached or
    // the horizontal box is ticked, so both are tested first.
    if (m_edEndZ.GetSafeHwnd() == nullptr || IsDlgButtonChecked(kv3ddlg::idHorizontal) != BST_CHECKED)
        return;
    CString str;
    m_edStartZ.GetWindowText(str);
    m_edEndZ.SetWindowText(str);
}

void CR3DDrawingObjectGeomPage::OnOK()
{
    using namespace kv3ddlg;
    vTakeValues();
    double dTextHeight = 0.0, dRadius = 0.0, dHeight = 0.0, dWidth = 0.0;
    const bool bTextHeight = m_edTextHeight.bGetValue(dTextHeight) != FALSE;
    const bool bRadius = m_edRadius.bGetValue(dRadius) != FALSE;
    const bool bHeight = m_edHeight.bGetValue(dHeight) != FALSE;
    const bool bWidth = m_edWidth.bGetValue(dWidth) != FALSE;
    const int nFont = m_cbFont.GetCurSel();
    CString strFont;
    if (nFont >= 0)
        m_cbFont.GetLBText(nFont, strFont);
    double aCoord[6] = {};
    bool aHas[6] = {};
    CParsedEdit* aEdits[6] = {&m_edStartX, &m_edStartY, &m_edStartZ, &m_edEndX, &m_edEndY, &m_edEndZ};
    // For a template aHas stays false throughout, so its end points are not written.
    if (!m_bTemplate)
        for (int i = 0; i < 6; ++i)
            aHas[i] = aEdits[i]->bGetValue(aCoord[i]) != FALSE;

    for (INT_PTR i = 0; i < m_aObjects.GetSize(); ++i)
    {
        CR3DDrawingObject* p = m_aObjects[i];
        if (p == nullptr)
            continue;
        if (!m_strMark.IsEmpty())
            p->m_strMark = m_strMark;
        if (m_nMarkPos >= 0)
            p->m_nMarkPos = (short)m_nMarkPos;
        if (m_nMarkSide >= 0)
            p->m_nMarkSide = (short)m_nMarkSide;
        if (bTextHeight)
            p->m_dTextHeight = dTextHeight;
        if (nFont >= 0)
            p->m_strFont = strFont;
        if (m_nProfile >= 0)
            p->m_nProfile = (short)m_nProfile;
        if (bRadius)
        {
            // Sizes below 1 are raised to it: 0.4 is stored as 1.0. The footprint is rebuilt after
            // the change so that it fits the new size.
            p->m_dRadius = std::max(dRadius, dSmallestSize);
            p->vUpdateFootprint();
        }
        if (bHeight)
        {
            p->m_dHeight = std::max(dHeight, dSmallestSize);
            p->vUpdateFootprint();
        }
        if (bWidth)
        {
            p->m_dWidth = std::max(dWidth, dSmallestSize);
            p->vUpdateFootprint();
        }
        if (m_nReference >= 0)
            p->vSetReference(m_nReference);
        // The coordinates wait for the clash update after OK to rebuild the footprint.
        double* aTarget[6] = {&p->m_StartPnt.x, &p->m_StartPnt.y, &p->m_StartPnt.z,
                              &p->m_EndPnt.x,   &p->m_EndPnt.y,   &p->m_EndPnt.z};
        // aTarget and aEdits list the coordinates in the same order, so index 2 is the start z in
        // both. A box without a value keeps each object's own: starts at x 0 and 500 stay put
        // while a new z goes to both.
        for (int k = 0; k < 6; ++k)
            if (aHas[k])
                *aTarget[k] = aCoord[k];
    }
    CRPropPage::OnOK();
}

// Style page ------------------------------------------------------------------

CR3DDrawingObjectStylePage::CR3DDrawingObjectStylePage(const CR3DObjectList& aObjects)
    : CRPropPage(kv3ddlg::nStylePageId)
{
    m_aObjects.Append(aObjects);
}

CR3DDrawingObjectStylePage::CR3DDrawingObjectStylePage(CR3DDrawingObject* pTemplate)
    : CRPropPage(kv3ddlg::nStylePageId, kv3ddlg::nStyleCaption), m_bTemplate(true)
{
    m_aObjects.Add(pTemplate);
}

BOOL CR3DDrawingObjectStylePage::OnInitDialog()
{
    using namespace kv3ddlg;
    CRPropPage::OnInitDialog();
    m_cbBorderThickness.SubclassDlgItem(idBorderThickness, this);
    m_cbFillThickness.SubclassDlgItem(idFillThickness, this);
    m_btnBorderColor.SubclassDlgItem(idBorderColor, this);
    m_btnFillColor.SubclassDlgItem(idFillColor, this);
    m_btn3DColor.SubclassDlgItem(id3DColor, this);
    m_cbFilling.SubclassDlgItem(idFilling, this);
    m_edSpacing.bSubclassEdit(idSpacing, this, nSpacing);
    m_sepBorder.SubclassDlgItem(idSepBorder, this);
    m_sepFilling.SubclassDlgItem(idSepFilling, this);
    m_sepLineFilling.SubclassDlgItem(idSepLineFilling, this);
    m_sep3D.SubclassDlgItem(idSep3D, this);
    if (m_aObjects.GetSize() == 0)
        AfxThrowInvalidArgException();
    const CR3DDrawingObject& F = *m_aObjects[0];

    m_borderType.vSubclass(this, idBorderType, idBorderEdit);
    if (bAllAgree(m_aObjects, &CRPolygon::nGetBorderLineType))
        m_borderType.vSetSel(F.nGetBorderLineType());
    // The list is filled first, since iSelectData needs entries to choose from.
    m_cbBorderThickness.vFill();
    if (bAllAgree(m_aObjects, &CRPolygon::nGetBorderThickness))
        m_cbBorderThickness.iSelectData((DWORD_PTR)F.nGetBorderThickness());

    m_aBorderColors.RemoveAll();
    for (INT_PTR i = 0; i < m_aObjects.GetSize(); ++i)
        if (CRPrintColor* pColor = m_aObjects[i] != nullptr ? m_aObjects[i]->pGetColor2() : nullptr)
            m_aBorderColors.Add(pColor);
    vInitPrintColorControls(static_cast<CButton*>(GetDlgItem(idBorderColorCheck)), &m_btnBorderColor,
                            m_aBorderColors);
    m_chkBorderColor.SubclassDlgItem(idBorderColorCheck, this);
    m_chkBorderColor.vAddRule(&m_btnBorderColor, 1, 0);

    m_cbFilling.vFill();
    if (bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_nFillType; }))
        m_cbFilling.SetCurSel(F.m_nFillType);
    m_fillLineType.vSubclass(this, idFillLineType, idFillLineEdit);
    if (bAllAgree(m_aObjects, &CRPolygon::nGetFillLineType))
        m_fillLineType.vSetSel(F.nGetFillLineType());
    m_cbFillThickness.vFill();
    if (bAllAgree(m_aObjects, &CRPolygon::nGetFillThickness))
        m_cbFillThickness.iSelectData((DWORD_PTR)F.nGetFillThickness());

    // The button takes the first object's colour even when the colours differ; the has-colour flag
    // then tells OnOK whether to write it.
    m_btnFillColor.m_clrColor = F.m_crFill;
    m_btnFillColor.vSetHasColor(bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_crFill; }));
    if (bAllAgree(m_aObjects, &CRPolygon::dGetFillSpacing, dSameTolerance))
        m_edSpacing.vSetValue(F.dGetFillSpacing(), nDecimals);
    // SetCurSel sends no CBN_SELCHANGE, so the dependent controls are enabled by hand once the
    // filling is selected.
    OnSelChangeFilling();

    m_btn3DColor.m_clrColor = F.m_crColor3D;
    m_btn3DColor.vSetHasColor(bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_crColor3D; }));
    m_slTransparency.SubclassDlgItem(idTransparency, this);
    m_slTransparency.SetRange(0, 100);
    m_slTransparency.SetPageSize(25);
    m_slTransparency.SetTicFreq(25);
    if (bAllAgree(m_aObjects, [](const CR3DDrawingObject& o) { return o.m_nTransparency; }))
    {
        m_slTransparency.vSetNoValue(false);
        m_slTransparency.SetPos(F.m_nTransparency);
    }
    else
    {
        // Position 0 is only a resting place for the thumb. The no-value mark makes OnOK skip the
        // transparency, so objects at 20 and 60 keep theirs.
        m_slTransparency.SetPos(0);
        m_slTransparency.vSetNoValue(true);
    }
    // The focus stays where the sheet puts it.
    return FALSE;
}

BOOL CR3DDrawingObjectStylePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    using namespace kv3ddlg;
    const int nId = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    if (nId == idBorderEdit && nCode == BN_CLICKED)
        m_borderType.vOnEdit();
    else if (nId == idFillLineEdit && nCode == BN_CLICKED)
        m_fillLineType.vOnEdit();
    else if (nId == idFilling && nCode == CBN_SELCHANGE)
        OnSelChangeFilling();
    return CRPropPage::OnCommand(wParam, lParam);
}

void CR3DDrawingObjectStylePage::OnSelChangeFilling()
{
    using namespace kv3ddlg;
    // No selection (-1) and entry 0 lock everything; entries 1 to 7 open only the colour; from
    // entry 8 the line type, its edit button, thickness and spacing open too.
    const int nSel = m_cbFilling.GetCurSel();
    m_btnFillColor.EnableWindow(nSel > 0);
    for (int nId : {idFillLineType, idFillLineEdit, idFillThickness, idSpacing})
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->EnableWindow(nSel > 7);
}

void CR3DDrawingObjectStylePage::OnOK()
{
    // -1 marks a control without a selection, as (DWORD_PTR)-1 does for the thickness lists. It is
    // tested before the casts below, because a cast to WORD would turn it into an ordinary 65535.
    const int nBorderType = m_borderType.nGetSel();
    const DWORD_PTR dwBorderThickness = m_cbBorderThickness.dwGetSelData();
    const int nBorderCheck = m_chkBorderColor.GetCheck();
    const int nFilling = m_cbFilling.GetCurSel();
    const int nFillLineType = m_fillLineType.nGetSel();
    const DWORD_PTR dwFillThickness = m_cbFillThickness.dwGetSelData();
    double dSpacing = 0.0;
    const bool bSpacing = m_edSpacing.bGetValue(dSpacing) != FALSE;
    const bool bTransparency = !m_slTransparency.bHasNoValue();
    const int nTransparency = m_slTransparency.GetPos();

    for (INT_PTR i = 0; i < m_aObjects.GetSize(); ++i)
    {
        CR3DDrawingObject* p = m_aObjects[i];
        if (p == nullptr)
            continue;
        if (nBorderType >= 0)
            p->m_nLineType = (short)nBorderType;
        if (dwBorderThickness != (DWORD_PTR)-1)
            p->m_nThickness = (WORD)dwBorderThickness;
        // An undecided check box leaves both the use flag and the colour alone. Otherwise the flag
        // goes to all objects but the colour only when the button holds one, so differing colours
        // survive a change of the flag.
        if (nBorderCheck != BST_INDETERMINATE)
        {
            p->pGetColor2()->vSetUse(nBorderCheck == BST_CHECKED);
            if (m_btnBorderColor.m_bHasColor)
                p->pGetColor2()->vSet(m_btnBorderColor.m_clrColor);
        }
        if (nFilling >= 0)
            p->m_nFillType = nFilling;
        if (nFillLineType >= 0)
            p->m_nFillLineType = (short)nFillLineType;
        if (dwFillThickness != (DWORD_PTR)-1)
            p->m_nFillThickness = (WORD)dwFillThickness;
        if (m_btnFillColor.m_bHasColor)
            p->m_crFill = m_btnFillColor.m_clrColor;
        if (bSpacing)
            p->vSetFillSpacing(dSpacing);
        if (m_btn3DColor.m_bHasColor)
            p->m_crColor3D = m_btn3DColor.m_clrColor;
        if (bTransparency)
            p->m_nTransparency = (short)nTransparency;
    }
}

// The sheet ---------------------------------------------------------------------

CR3DDrawingObjectDlg::CR3DDrawingObjectDlg(CWnd* pParentWnd) : CRPropertySheet(kv3ddlg::nSheetCaption, pParentWnd)
{
    m_pnStartPage = &kv3ddlg::nStartPage();
}

INT_PTR CR3DDrawingObjectDlg::nDoModalEx(int)
{
    // The pages take over the list when they are built, so m_aObjects must be complete before this
    // call.
    CR3DDrawingObjectGeomPage geom(m_aObjects);
    CR3DDrawingObjectStylePage style(m_aObjects);
    AddPage(&geom);
    AddPage(&style);
    const INT_PTR nResult = DoModal();
    // The pages end with this run; the sheet must not keep them.
    RemovePage(1);
    // Page 1 went first because removing page 0 would move the style page to index 0 and leave
    // nothing at index 1.
    RemovePage(0);
    return nResult;
}

int CR3DDrawingObject::bEditProperties(CRSelAr* pSelection)
{
    CR3DDrawingObjectDlg dlg;
    if (pSelection != nullptr)
    {
        // The cast drops null entries and other kinds of objects. This object is not added on its
        // own here, so the selection must hold at least one drawing object: the geometry page
        // throws on an empty list.
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* p = dynamic_cast<CR3DDrawingObject*>(pSelection->GetAt(i)))
                dlg.m_aObjects.Add(p);
    }
    else
        dlg.m_aObjects.Add(this);
    if (dlg.nDoModalEx() != IDOK)
        return FALSE;
    // Changed coordinates and sizes move the footprints and the clashes.
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vUpdate3DObjectClashes();
    // This loop runs with or without an active document, so the footprints match the new
    // coordinates even when no clash update took place. The list holds no nulls, as the cast above
    // let none in.
    for (INT_PTR i = 0; i < dlg.m_aObjects.GetSize(); ++i)
        dlg.m_aObjects[i]->vUpdateFootprint();
    return TRUE;
}
