/*
 * Supplies the common part of the truss macros: dimension values, option flags, keyed values and
 * the run that turns a roof surface into trusses. The constructor copies the stored dimensions out
 * of the document, vSetDimensions and the label calls change that copy, and vSaveSettings writes
 * it back. nRunAt and nRunAtNoMatch lead to nRunOn, which reads the settings, asks
 * bAcceptsSurface, calls nGenerate, has marks assigned, commits and may match the new trusses. The
 * base accepts no surface and generates nothing, so a derived macro has to override both steps.
 * CRGableMacro adds one stored option.
 */
#include "trussedit/RTrussMacroBas.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "designlink/MarkRegroup.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "truss/TrussRemovalBurst.h"
#include "trussedit/RFindMatching.h"
#include "trussedit/RoofSurfaceAt.h"

#include <cmath>

// The stored dimensions are copied, so changes to m_adValues stay within the macro until
// vSaveSettings. With neither a given nor an active document m_pDoc stays null and the values stay
// empty; nRunOn then returns 0.
CRTrussMacroBas::CRTrussMacroBas(CKapDoc* pDoc, int nMacroIndex)
    : m_pObjects(new CObArray), m_pSecondTrusses(new CRTrussAr), m_nMacroIndex(nMacroIndex), m_pDoc(pDoc ? pDoc : pGetActiveDoc())
{
    if (m_pDoc == nullptr)
        return;
    m_dRealSetting2 = m_pDoc->dGetCommonReal(2);
    if (const CRPrimitiveTypeAr<double>* pStored = m_pDoc->pGetRealArray(nMacroIndex))
        m_adValues.Copy(*pStored);
}

CRTrussMacroBas::~CRTrussMacroBas()
{
    // The generated trusses belong to the document by now.
    m_aGenerated.RemoveAll();
    // Deleting a CObArray frees the array alone, not the objects its pointers lead to.
    delete m_pObjects;
    delete m_pSecondTrusses;
}

void CRTrussMacroBas::Serialize(CArchive&) {}

bool CRTrussMacroBas::bAcceptsSurface(CRRoofSurface*) { return false; }
int CRTrussMacroBas::nGenerate(CRTrussMacroBas*) { return 0; }
bool CRTrussMacroBas::bNeedsRegeneration() { return false; }

// Removes the generated trusses that the document still holds. m_aGenerated ends empty even
// without a document.
void CRTrussMacroBas::vDeleteTrusses()
{
    if (m_pDoc != nullptr)
    {
        CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
        CRTrussRemovalBurst burst(m_pDoc);
        for (INT_PTR i = 0; i < m_aGenerated.GetSize(); ++i)
        {
            CRTruss* pTruss = m_aGenerated.pGetTruss(i);
            // The list holds bare pointers, so each one is looked up in the document's array
            // before it is used. A truss that is not found there may already be gone and is passed
            // over without being read.
            const int k = pTruss ? iFindInArray(*pTrusses, pTruss) : -1;
            if (k < 0)
                continue;
            pTruss->vRemove(m_pDoc);
            delete pTruss;
            // Removing may already have taken it out; look again.
            const int nNow = iFindInArray(*pTrusses, pTruss);
            if (nNow >= 0)
                pTrusses->RemoveAt(nNow);
        }
    }
    m_aGenerated.RemoveAll();
}

// The base calls no values valid; a derived macro has to decide.
bool CRTrussMacroBas::bValidDimensions(const CRPrimitiveTypeAr<double>&, int) { return false; }

void CRTrussMacroBas::vGetDimensions(CRPrimitiveTypeAr<double>& aValues)
{
    aValues.RemoveAll();
    aValues.Copy(m_adValues);
}

void CRTrussMacroBas::vSetDimensions(const CRPrimitiveTypeAr<double>& aValues) { m_adValues.Copy(aValues); }

// Makes the macro's dimensions the stored defaults, which the next macro built with the same index
// starts from. The flags are saved even when there is no stored array for the dimensions, and a
// nonzero byte is stored as 1.
void CRTrussMacroBas::vSaveSettings()
{
    if (m_pDoc == nullptr)
        return;
    if (CRPrimitiveTypeAr<double>* pStored = m_pDoc->pGetRealArray(m_nMacroIndex))
        pStored->Copy(m_adValues);
    for (INT_PTR i = 0; i < m_aFlags.GetSize(); ++i)
        m_pDoc->vSetCommonInt(m_aFlags[i].nSetting, *m_aFlags[i].pByte ? 1 : 0);
}

bool CRTrussMacroBas::bSameDimensions(const CRPrimitiveTypeAr<double>& aValues)
{
    // The given values must have exactly m_nFullRows entries. The macro's own array may be longer;
    // its extra entries are not compared.
    if (aValues.GetSize() != m_nFullRows || m_adValues.GetSize() < m_nFullRows)
        return false;
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
        // A hair over the tolerance so values 0.001 apart still agree.
        if (std::fabs(aValues[i] - m_adValues[i]) > 0.001 + 1e-9)
            return false;
    return true;
}

void CRTrussMacroBas::vSetDefaultDimensions(CKapDoc*) {}

void CRTrussMacroBas::vFlagsToDialog(CDialog* pDlg)
{
    if (pDlg == nullptr)
        return;
    for (INT_PTR i = 0; i < m_aFlags.GetSize(); ++i)
        pDlg->CheckDlgButton(m_aFlags[i].nControl, *m_aFlags[i].pByte ? BST_CHECKED : BST_UNCHECKED);
}

void CRTrussMacroBas::vFlagsFromDialog(CDialog* pDlg)
{
    if (pDlg == nullptr)
        return;
    // Only a plainly checked box gives 1; an indeterminate one counts as 0.
    for (INT_PTR i = 0; i < m_aFlags.GetSize(); ++i)
        *m_aFlags[i].pByte = pDlg->IsDlgButtonChecked(m_aFlags[i].nControl) == BST_CHECKED ? 1 : 0;
}

void CRTrussMacroBas::vOnKeyedValueSet(CDialog*, bool, CRRowMap&) {}
void CRTrussMacroBas::vOnGridChanged(CDialog*, CGSpread*) {}
void CRTrussMacroBas::vGetRowStates(bool, CRRowMap&) {}
void CRTrussMacroBas::vUpdateControls(CDialog*) {}
void CRTrussMacroBas::vPrepareGrid(CGSpread*, bool, bool) {}
void CRTrussMacroBas::vExchangeControls(CDialog*, bool) {}

bool CRTrussMacroBas::bHasFlagControl(int nControl) const
{
    for (INT_PTR i = 0; i < m_aFlags.GetSize(); ++i)
        if (m_aFlags[i].nControl == nControl)
            return true;
    return false;
}

bool CRTrussMacroBas::bHidden() const { return false; }
void CRTrussMacroBas::vSetReferenceLine(const CGLine&) {}
void CRTrussMacroBas::vSetStartPoint(int, const CGPoint&) {}
void CRTrussMacroBas::vSetFloorOptions(int, int) {}
void CRTrussMacroBas::vSetFloorArea(const CRFloorArea&) {}
int CRTrussMacroBas::nGetNameID() const { return 0; }

// Stamps the new trusses with the active frame layer and this macro's index, then regroups their
// marks. The layer is read once, so the whole run lands on the same one. Stamping needs no
// document and is done even when the result is 0 for want of one.
int CRTrussMacroBas::vCommitTrusses()
{
    const int nLayer = nGetActiveFrameLayer();
    for (INT_PTR i = 0; i < m_aGenerated.GetSize(); ++i)
        if (CRTruss* pTruss = m_aGenerated.pGetTruss(i))
        {
            pTruss->vSetLayer(nLayer);
            pTruss->vSetMacroNumber(m_nMacroIndex);
        }
    if (m_pDoc == nullptr)
        return 0;
    return nRegroupChangedLittra(*m_pDoc->pGetWallAr(), m_aGenerated, m_pDoc);
}

bool CRTrussMacroBas::bUsesCompactLayout(bool bFullLayout, bool) const { return !bFullLayout; }

// Steps over n bars to the start of the label and reads up to the next bar or the end. In A|B|C
// index 1 starts at place 2 and ends before place 3, giving B; index 3 finds no third bar and
// throws. A list that ends in a bar has an empty last label, which is accepted.
void CRTrussMacroBas::GetLabel(const CString& strList, int n, CString& strLabel)
{
    if (n < 0)
        AfxThrowInvalidArgException();
    int nStart = 0;
    for (int i = 0; i < n; ++i)
    {
        const int nBar = strList.Find('|', nStart);
        if (nBar < 0)
            AfxThrowInvalidArgException();
        nStart = nBar + 1;
    }
    if (nStart > strList.GetLength())
        AfxThrowInvalidArgException();
    const int nEnd = strList.Find('|', nStart);
    // The cut to ten characters counts in vConvertDimensions, which compares labels read here.
    // SplitFirstLabel, and with it nFindLabel, works on whole labels.
    strLabel = strList.Mid(nStart, (nEnd < 0 ? strList.GetLength() : nEnd) - nStart).Left(10);
}

// Reduces numbered labels to their common group: A1 and A12 both become A. Digits followed by
// another character stay, and a text of digits alone becomes empty.
CString CRTrussMacroBas::StripTrailingDigits(const CString& strText)
{
    int n = strText.GetLength();
    while (n > 0 && strText[n - 1] >= '0' && strText[n - 1] <= '9')
        --n;
    return strText.Left(n);
}

// Takes the first label off the list, so repeated calls visit the labels in order: A|B gives A and
// leaves B, then gives B and leaves nothing. After a bar at the very end the list is empty, so a
// caller that stops there sees no further label.
void CRTrussMacroBas::SplitFirstLabel(CString& strList, CString& strLabel)
{
    const int nBar = strList.Find('|');
    if (nBar < 0)
    {
        strLabel = strList;
        strList.Empty();
        return;
    }
    strLabel = strList.Left(nBar);
    strList = strList.Mid(nBar + 1);
}

// Rewrites the values in place from one layout to the other; nCount tells which layout they are
// in. A compact row stands for the run of full rows whose labels equal its own once trailing
// digits are removed. Another count, or layouts of equal length, leave the array as it is.
void CRTrussMacroBas::vConvertDimensions(CRPrimitiveTypeAr<double>& aValues, int nCount, bool)
{
    if (m_nCompactRows == m_nFullRows)
        return;
    CString strCompact, strFull;
    if (nCount == m_nCompactRows)
    {
        aValues.SetSize(m_nFullRows);
        int e = m_nFullRows - 1;
        // Works from the last row to the first, because the longer layout is written over the
        // shorter one. With compact labels A|B, full labels A1|A2|B and values 600, 900, the 900
        // moves to index 2 and the 600 then fills indexes 1 and 0, giving 600, 600, 900. Starting
        // at the front, the second 600 would overwrite the 900 before it had moved.
        for (int j = m_nCompactRows - 1; j >= 0; --j)
        {
            GetLabel(m_strCompactLabels, j, strCompact);
            if (!strCompact.IsEmpty() && strCompact[0] == '>')
            {
                // A marked label stands for exactly one full row.
                if (e >= 0)
                    aValues[e--] = aValues[j];
                continue;
            }
            const CString strStripped = StripTrailingDigits(strCompact);
            // A compact row with an empty label has no group, so its value goes to no full row.
            while (e >= 0 && !strCompact.IsEmpty())
            {
                GetLabel(m_strFullLabels, e, strFull);
                if (StripTrailingDigits(strFull) != strStripped)
                    break;
                aValues[e--] = aValues[j];
            }
        }
        return;
    }
    if (nCount != m_nFullRows)
        return;
    // The way back keeps the first value of each group: 600, 620, 900 with the labels A1|A2|B
    // becomes 600, 900 and the 620 is lost. The array is not shortened, so afterwards only the
    // first m_nCompactRows entries count.
    int i = 0;
    for (int k = 0; k < m_nCompactRows && i < m_nFullRows; ++k)
    {
        GetLabel(m_strCompactLabels, k, strCompact);
        aValues[k] = aValues[i];
        GetLabel(m_strFullLabels, i, strFull);
        // A marked full row is a group of its own, so a single step leads past it.
        if (!strFull.IsEmpty() && strFull[0] == '>')
        {
            ++i;
            continue;
        }
        const CString strStripped = StripTrailingDigits(strCompact);
        while (i < m_nFullRows && !strCompact.IsEmpty())
        {
            GetLabel(m_strFullLabels, i, strFull);
            if ((!strFull.IsEmpty() && strFull[0] == '>') || StripTrailingDigits(strFull) != strStripped)
                break;
            ++i;
        }
    }
}

// Gives the row labels of the chosen layout, separated by bars. nFindLabel turns a place in the
// full list into an index of m_adValues, so an override has to keep the two in the same order.
void CRTrussMacroBas::GetMacroName(CString& strNames, bool bFullLayout, bool) const
{
    strNames = bFullLayout ? m_strFullLabels : m_strCompactLabels;
}

void CRTrussMacroBas::vGetDimCounts(bool, int& nCompactRows, int& nFullRows) const
{
    nCompactRows = m_nCompactRows;
    nFullRows = m_nFullRows;
}

// The mirrored picture, entry 4, goes before the other choices. Otherwise the full layout adds 1
// and a truss at the gable adds 2: both together give entry 3, neither gives entry 0.
int CRTrussMacroBas::nGetPictureID(bool bFullLayout, bool bTrussAtGable, bool bMirrored, CDialog*) const
{
    if (bMirrored)
        return int(m_anBitmaps[4]);
    if (bFullLayout)
        return int(bTrussAtGable ? m_anBitmaps[3] : m_anBitmaps[1]);
    return int(bTrussAtGable ? m_anBitmaps[2] : m_anBitmaps[0]);
}

bool CRTrussMacroBas::bHasKeyedValues() const { return m_anKeys.GetSize() > 0; }

bool CRTrussMacroBas::bHasKey(int nRow, bool) const
{
    for (INT_PTR i = 0; i < m_anKeys.GetSize(); ++i)
        if (int(m_anKeys[i]) == nRow)
            return true;
    return false;
}

// Entry i of m_anKeyValues belongs to entry i of m_anKeys. A row without a key is ignored, so no
// key is added here; that is left to vAddKey.
void CRTrussMacroBas::vSetKeyedValue(int nRow, bool, int nValue)
{
    for (INT_PTR i = 0; i < m_anKeys.GetSize(); ++i)
        if (int(m_anKeys[i]) == nRow)
            m_anKeyValues[i] = UINT(nValue);
}

// A result of 0 is either a stored 0 or a row without a key; bHasKey tells them apart. If a row
// was added twice, its last entry counts.
int CRTrussMacroBas::nGetKeyedValue(int nRow, bool) const
{
    int nValue = 0;
    for (INT_PTR i = 0; i < m_anKeys.GetSize(); ++i)
        if (int(m_anKeys[i]) == nRow)
            nValue = int(m_anKeyValues[i]);
    return nValue;
}

void CRTrussMacroBas::vOnKeyedValueChanged(int, int, CRRowMap&) {}
bool CRTrussMacroBas::bIsChoiceRow(int, bool) const { return false; }
void CRTrussMacroBas::vSelectChoiceRow(int, bool) {}
bool CRTrussMacroBas::bGetChoiceRow(int, bool) const { return false; }

// Clears the rows in the map and sets the chosen one, which is added if the map did not hold it.
void CRTrussMacroBas::vSetExclusive(int nRow, bool, CRRowMap& mapStates)
{
    POSITION pos = mapStates.GetStartPosition();
    while (pos != NULL)
    {
        int nKey = 0, nState = 0;
        mapStates.GetNextAssoc(pos, nKey, nState);
        // Writing to a key that is already there adds no entry, so the position stays valid while
        // the map is walked.
        mapStates.SetAt(nKey, 0);
    }
    mapStates.SetAt(nRow, 1);
}

// True when no spacing row holds more than dSpacing plus the tolerance. With a spacing of 595 and
// a tolerance of 5, a row of 600 fits and one of 601 does not. Rows beyond the stored values are
// skipped, and without spacing rows the answer is true.
bool CRTrussMacroBas::bFitsDimensions(double dSpacing, double dTolerance) const
{
    for (INT_PTR i = 0; i < m_anSpacingRows.GetSize(); ++i)
    {
        const INT_PTR nRow = INT_PTR(m_anSpacingRows[i]);
        if (nRow < m_adValues.GetSize() && dSpacing + dTolerance < m_adValues[nRow])
            return false;
    }
    return true;
}

void CRTrussMacroBas::vSetMirror(int nMirror) { m_nMirror = nMirror; }
int CRTrussMacroBas::bGetMirror() const { return m_nMirror; }
int CRTrussMacroBas::nGetInputPntCount() const { return 0; }
int CRTrussMacroBas::nGetInputBitmapID() const { return 0; }
CRRoofPlane* CRTrussMacroBas::pBuildRoofPlane(const CGPointArray&, CRRoofSurface*) { return nullptr; }

// A macro that makes one plane need only override pBuildRoofPlane; one that makes several can
// override this method. A null plane adds nothing.
void CRTrussMacroBas::vBuildRoofPlane(const CGPointArray& aPoints, CRRoofSurface* pSurface, CRRoofPlaneAr& aPlanes)
{
    if (CRRoofPlane* pPlane = pBuildRoofPlane(aPoints, pSurface))
        aPlanes.Add(pPlane);
}

bool CRTrussMacroBas::bAllowsMaxSpacing(bool, CGSpread*, bool) { return false; }

// Types 10 and 11 write to the document, so they outlast the macro. The members of types 0, 3, 4,
// 5, 6 and 9 are also filled by vReadSettings, so a value given here for one of them holds only
// until nRunOn next reads the settings. Unknown types are ignored.
void CRTrussMacroBas::vSetParam(int nType, int nValue)
{
    switch (nType)
    {
    case 0: m_nMainTruss = nValue; break;
    case 2: m_nParam2 = nValue; break;
    case 3: m_nCornerInfill = nValue; break;
    case 4: m_nDiagonalTruss = nValue; break;
    case 5: m_nEavesBeam = nValue; break;
    case 6: m_nGirder = nValue; break;
    case 8: m_nParam8 = nValue; break;
    case 9: m_nLayBoard = nValue; break;
    case 10:
        if (m_pDoc != nullptr)
            m_pDoc->vSetCommonInt(160, nValue);
        break;
    case 11:
        if (m_pDoc != nullptr)
            m_pDoc->vSetCommonInt(35, nValue);
        break;
    default: break;
    }
}

void CRTrussMacroBas::vSetEndSupport(int, int) {}
void CRTrussMacroBas::vSetEndEdge(int, int) {}

double CRTrussMacroBas::dGetSecondDim() const { return m_adValues.GetSize() < 2 ? 0.0 : m_adValues[1]; }

// Side 1 stays as it is. Sides 0 and 2 change places when folding alters the angle by 0.1 or more,
// as 2 - 0 = 2 and 2 - 2 = 0.
int CRTrussMacroBas::nAdjustSide(double dAngle, int nSide) const
{
    if (nSide == 1)
        return 1;
    if (std::fabs(dFoldAngle(dAngle) - dAngle) < 0.1)
        return nSide;
    return 2 - nSide;
}

// Compares directions: true when pB starts nearer to the first point of pA than to its second, and
// false on a tie. It does not test whether the two lie on one line. Both pointers must be valid.
bool CRTrussMacroBas::bSameLine(CRTruss* pA, CRTruss* pB) const
{
    return pA->m_Pnt[0].dDist(pB->m_Pnt[0]) < pA->m_Pnt[1].dDist(pB->m_Pnt[0]);
}

void CRTrussMacroBas::vSetSource(int nIndex, CRPlaneMacroBas* pSource)
{
    m_nSourceIndex = nIndex;
    m_pSource = pSource;
}

// Overwrites these members with the document's present settings. nRunOn calls this before
// bAcceptsSurface, so a derived macro finds them up to date both there and in nGenerate.
void CRTrussMacroBas::vReadSettings(const CRCommon& common)
{
    m_nReference = common.nGetInt(6);
    m_nHipMonoCount = common.nGetInt(3);
    m_nMainTruss = common.nGetInt(5);
    m_nMainTruss2 = common.nGetInt(35);
    m_nGirder = common.nGetInt(91);
    m_nMainHipMono = common.nGetInt(4);
    m_nTrussAtGable = common.nGetInt(23);
    m_nLayBoard = common.nGetInt(33);
    m_nDoubleFrontBeam = common.nGetInt(38);
    vReadCornerSettings(common);
}

void CRTrussMacroBas::vReadCornerSettings(const CRCommon& common)
{
    m_nCornerInfill = common.nGetInt(43);
    m_nEavesBeam = common.nGetInt(68);
    m_nDiagonalTruss = common.nGetInt(67);
}

// Appends to the array without emptying it first. The trusses are shared with m_aGenerated, not
// copied.
void CRTrussMacroBas::vGetTrusses(CRTrussAr& aTrusses) const
{
    for (INT_PTR i = 0; i < m_aGenerated.GetSize(); ++i)
        if (CRTruss* pTruss = m_aGenerated.pGetTruss(i))
            aTrusses.Add(pTruss);
}

// Compares the spacing rows with the first one, not with each other: 600, 601 and 599 agree on
// 600, while 602 would fail. dSpacing holds the first value even when the result is false, and is
// left untouched when no spacing row has a value.
bool CRTrussMacroBas::bCommonSpacing(double& dSpacing) const
{
    bool bFirst = true;
    for (INT_PTR i = 0; i < m_anSpacingRows.GetSize(); ++i)
    {
        const INT_PTR nRow = INT_PTR(m_anSpacingRows[i]);
        if (nRow >= m_adValues.GetSize())
            continue;
        if (bFirst)
        {
            dSpacing = m_adValues[nRow];
            bFirst = false;
        }
        else if (std::fabs(m_adValues[nRow] - dSpacing) > 1.0)
            return false;
    }
    return !bFirst;
}

// Changes the stored defaults and not m_adValues, so this macro goes on with its own spacing, and
// a later vSaveSettings replaces the stored values with the macro's. SetAtGrow lengthens an array
// that is too short.
void CRTrussMacroBas::vSetSpacingDefaults(double dValue)
{
    if (m_pDoc == nullptr)
        return;
    CRPrimitiveTypeAr<double>* pStored = m_pDoc->pGetRealArray(m_nMacroIndex);
    if (pStored == nullptr)
        return;
    for (INT_PTR i = 0; i < m_anSpacingRows.GetSize(); ++i)
        pStored->SetAtGrow(INT_PTR(m_anSpacingRows[i]), dValue);
}

// Compares whole labels, trailing digits included, without regard to case. The index counts from
// 0, and the first of several equal labels is returned.
int CRTrussMacroBas::nFindLabel(const CString& strLabel) const
{
    // The labels of the layout that shows every value.
    CString strList, strOne;
    GetMacroName(strList, true, true);
    for (int i = 0; !strList.IsEmpty(); ++i)
    {
        SplitFirstLabel(strList, strOne);
        if (strOne.CompareNoCase(strLabel) == 0)
            return i;
    }
    return -1;
}

// Returns the index that was set, or -1 when the label is unknown and nothing changed.
int CRTrussMacroBas::nSetDimByLabel(const CString& strLabel, double dValue)
{
    const int n = nFindLabel(strLabel);
    if (n >= 0)
        m_adValues.SetAtGrow(n, dValue);
    return n;
}

void CRTrussMacroBas::vSetKeyedValueByLabel(const CString& strLabel, int nValue)
{
    const int nIndex = nFindLabel(strLabel);
    if (nIndex < 0)
        return;
    // Key rows count from 1 and label indexes from 0, so the first label belongs to row 1.
    const int nRow = nIndex + 1;
    vSetKeyedValue(nRow, true, nValue);
    CRRowMap mapKeys;
    for (INT_PTR i = 0; i < m_anKeys.GetSize(); ++i)
        mapKeys.SetAt(int(m_anKeys[i]), int(m_anKeyValues[i]));
    // The override gets a map of the keyed values with the new one already in it and may change
    // others that depend on it. The loop below writes the map back; in the base, a row that has no
    // key is dropped there.
    vOnKeyedValueChanged(nRow, nValue, mapKeys);
    POSITION pos = mapKeys.GetStartPosition();
    while (pos != NULL)
    {
        int nKey = 0, nKeyValue = 0;
        mapKeys.GetNextAssoc(pos, nKey, nKeyValue);
        vSetKeyedValue(nKey, true, nKeyValue);
    }
}

// Keeps the address of the byte, not its value, so the byte must stay in place for as long as the
// macro uses its flags.
void CRTrussMacroBas::vAddFlag(BYTE* pByte, int nSetting, int nControl)
{
    CRMacroFlag flag;
    flag.pByte = pByte;
    flag.nSetting = nSetting;
    flag.nControl = nControl;
    m_aFlags.Add(flag);
}

void CRTrussMacroBas::vAddKey(UINT nRow, UINT nValue)
{
    m_anKeys.Add(nRow);
    m_anKeyValues.Add(nValue);
}

// Returns 0 when there is no surface or document, when the surface is refused or when nothing is
// generated. Marks are assigned before the commit, which regroups them, and matching comes last so
// that it sees the final trusses. A refused surface leaves m_pRoofSurface unchanged.
int CRTrussMacroBas::nRunOn(CRRoofSurface* pSurface, CRTrussMacroBas* pPrevious, bool bMatch)
{
    if (pSurface == nullptr || m_pDoc == nullptr)
        return 0;
    vReadSettings(*m_pDoc->pGetCommon());
    if (!bAcceptsSurface(pSurface))
        return 0;
    vSetRoofSurface(pSurface);
    const int nResult = nGenerate(pPrevious);
    if (nResult == 0)
        return 0;
    vAssignTrussMarks();
    CRTrussAr aNew;
    vGetTrusses(aNew);
    vCommitTrusses();
    // The new trusses serve as their own reference, so identical ones within the run are matched
    // with each other.
    if (bMatch)
        vMatchNewTrusses(aNew, aNew);
    return nResult;
}

void CRTrussMacroBas::vMatchNewTrusses(const CRTrussAr& aNew, const CObArray& aReference)
{
    if (m_pDoc == nullptr || m_bMatchAfterRun == 0)
        return;
    // The geometry of all new trusses is brought up to date before the first comparison, since
    // they may also be the reference.
    for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
        if (CRTruss* pTruss = aNew.pGetTruss(i))
            pTruss->vUpdateGeometry(m_pDoc);
    vFindMatchingTrusses(m_pDoc, aNew, aReference);
}

// Without a document no surface is looked up, and the null pointer makes nRunOn return 0.
int CRTrussMacroBas::nRunAt(const CGPoint& p, CRTrussMacroBas* pPrevious)
{
    return nRunOn(m_pDoc ? pGetHighestRoofSurfaceAt(m_pDoc, p) : nullptr, pPrevious, true);
}

int CRTrussMacroBas::nRunAtNoMatch(const CGPoint& p, CRTrussMacroBas* pPrevious)
{
    return nRunOn(m_pDoc ? pGetHighestRoofSurfaceAt(m_pDoc, p) : nullptr, pPrevious, false);
}

// ---- Gable macro -------------------------------------------------------

namespace
{
constexpr int kGableLadderSetting = 172;
constexpr int kGableLadderBox = 1437;
}

// The ladder option is read here and is not entered in m_aFlags, so the flag loops of the base do
// not reach it. The three overrides below handle it themselves and then call the base for the
// remaining flags.
CRGableMacro::CRGableMacro(CKapDoc* pDoc, int nMacroIndex) : CRTrussMacroBas(pDoc, nMacroIndex)
{
    if (m_pDoc != nullptr)
        m_bGableLadder = m_pDoc->nGetCommonInt(kGableLadderSetting) ? 1 : 0;
}

// The option is stored before the base saves dimensions and flags; leaving out the base call would
// lose those.
void CRGableMacro::vSaveSettings()
{
    if (m_pDoc != nullptr)
        m_pDoc->vSetCommonInt(kGableLadderSetting, m_bGableLadder ? 1 : 0);
    CRTrussMacroBas::vSaveSettings();
}

void CRGableMacro::vFlagsToDialog(CDialog* pDlg)
{
    if (pDlg == nullptr)
        return;
    pDlg->CheckDlgButton(kGableLadderBox, m_bGableLadder ? BST_CHECKED : BST_UNCHECKED);
    CRTrussMacroBas::vFlagsToDialog(pDlg);
}

void CRGableMacro::vFlagsFromDialog(CDialog* pDlg)
{
    if (pDlg == nullptr)
        return;
    m_bGableLadder = pDlg->IsDlgButtonChecked(kGableLadderBox) == BST_CHECKED ? 1 : 0;
    CRTrussMacroBas::vFlagsFromDialog(pDlg);
}
