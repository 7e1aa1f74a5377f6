/*
 * Builds groups of roof planes from an outline and a list of dimensions, as the shared base for
 * plane macros. Dimensions exist twice, as the working copy m_Dims and as an array stored in the
 * document; the constructor copies them in and vSaveDimensions copies them back. The outline comes
 * from picked points or a wall macro and is turned about its first point into a local frame.
 * vAddPlane turns each polygon back, creates the plane and records its surfaces in role order.
 * Outline points and surfaces are appended, so vDeletePlanes has to clear them before a rebuild.
 */
#include "roofgen/RPlaneMacroBas.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "platform/afx/AfxException.h"
#include "roof/RRoofSurface.h"
#include "roof/RWallMacroBas.h"
#include "roofgen/RPlaneMacros.h"
#include "runtime/AppUtils.h"
#include "trussedit/RoofModelQueries.h"
#include "views/DegMath.h"

#include <cmath>
#include <cstring>
#include <memory>

// An object read from an archive through these macros starts from the default constructor, which
// copies no dimensions from a document.
IMPLEMENT_SERIAL(CRPlaneMacroBas, CObject, 0)
IMPLEMENT_SERIAL(CRPlaneMDummy, CRPlaneMacroBas, 0)

namespace kvplanemacro
{
// Start values written by vResetDimensions. The pitch is in degrees.
constexpr double dDefaultLength = 500.0;
constexpr double dDefaultPitch = 27.0;
constexpr double dDefaultFurther = 2000.0;
constexpr double dOnOutlineTol = 0.05;

char cFirstLetter(const CString& strLabels, int i)
{
    // The buffer is zeroed first because GetLabelToken writes nothing for an empty list; the
    // result is then '\0'.
    char szLabel[100] = {};
    CRPlaneMacroBas::GetLabelToken(szLabel, sizeof(szLabel), strLabels, i);
    return szLabel[0];
}
} // namespace kvplanemacro

CRPlaneMacroBas::CRPlaneMacroBas() = default;

// Without a document the macro attaches to the active one. The stored dimensions are copied, so
// later edits of m_Dims stay local until vSaveDimensions.
CRPlaneMacroBas::CRPlaneMacroBas(CKapDoc* pDoc, int nIndex)
    : m_nIndex(nIndex), m_pDoc(pDoc != nullptr ? pDoc : pGetActiveDoc())
{
    if (CRPrimitiveTypeAr<double>* pStored = pGetStoredDims())
        m_Dims.Copy(*pStored);
}

CRPlaneMacroBas::~CRPlaneMacroBas() = default;

// Returns null when there is no document or the index is negative, as with the placeholder's -1.
// Callers treat null as having no storage.
CRPrimitiveTypeAr<double>* CRPlaneMacroBas::pGetStoredDims() const
{
    if (m_pDoc == nullptr || m_nIndex < 0)
        return nullptr;
    return m_pDoc->pGetPlaneMacroValues(m_nIndex);
}

// Saves and loads the document's array, not m_Dims. Edits in the working copy need vSaveDimensions
// before storing, and loading leaves m_Dims as it was.
void CRPlaneMacroBas::Serialize(CArchive& ar)
{
    CRPrimitiveTypeAr<double>* pStored = pGetStoredDims();
    if (ar.IsStoring())
    {
        // A zero count stands in for the array, so the reading branch finds an empty one.
        if (pStored == nullptr)
            ar << WORD(0);
        else
            pStored->Serialize(ar);
        return;
    }
    // Reading goes through a temporary even when there is nowhere to put the values, because the
    // archive position must move past them for whatever follows.
    CRPrimitiveTypeAr<double> aRead;
    aRead.Serialize(ar);
    if (pStored == nullptr)
        return;
    pStored->Copy(aRead);
    // Surplus values are cut off at the catalogue count, so vSetCatalogue must have set m_nAllDims
    // before loading.
    if (pStored->GetSize() > m_nAllDims)
        pStored->SetSize(m_nAllDims);
}

// The counts fix the layout of every full dimension array: lengths first, then pitches, then
// further values up to nAll. nSym is the shorter count used when equal sides share one column. A
// label resource of 0 leaves that label list unchanged, so it can come from vSetLabels instead.
void CRPlaneMacroBas::vSetCatalogue(short nPick, short nSym, short nAll, short nLengths, short nPitches,
                                    UINT nSymLabels, UINT nAllLabels, int nPicture, int nGuidePicture)
{
    m_nPickPnts = nPick;
    m_nSymDims = nSym;
    m_nAllDims = nAll;
    m_nLengthDims = nLengths;
    m_nPitchDims = nPitches;
    m_nPictureID = nPicture;
    m_nGuidePictureID = nGuidePicture;
    if (nSymLabels != 0)
        m_strLabels[0].LoadString(nSymLabels);
    if (nAllLabels != 0)
        m_strLabels[1].LoadString(nAllLabels);
}

void CRPlaneMacroBas::vSetLabels(const char* pszSym, const char* pszAll)
{
    m_strLabels[0] = pszSym;
    m_strLabels[1] = pszAll;
}

// The four lists are parallel: row i holds an option's key, the key of the partner it switches
// off, its group and its on/off value. Rows are appended, so a second call extends the table
// instead of replacing it.
void CRPlaneMacroBas::vSetOptionTable(std::initializer_list<UINT> aKeys, std::initializer_list<UINT> aPartners,
                                      std::initializer_list<UINT> aGroups, std::initializer_list<UINT> aValues)
{
    for (UINT n : aKeys)
        m_OptKeys.Add(n);
    for (UINT n : aPartners)
        m_OptPartners.Add(n);
    for (UINT n : aGroups)
        m_OptGroups.Add(n);
    for (UINT n : aValues)
        m_OptValues.Add(n != 0 ? 1 : 0);
}

int CRPlaneMacroBas::nGetSetting(int nIndex) const { return m_pDoc != nullptr ? m_pDoc->nGetCommonInt(nIndex) : 0; }

void CRPlaneMacroBas::vSetSetting(int nIndex, int nValue) const
{
    if (m_pDoc != nullptr)
        m_pDoc->vSetCommonInt(nIndex, nValue);
}

// Virtual operations ---------------------------------------------------------

bool CRPlaneMacroBas::bAcceptsObject(CObject*) { return false; }

// Picked points take precedence and are already in the local frame. Otherwise the wall macro's
// outline is fetched and turned by -m_dAngle about its first point, which vAddPlane later reverses
// with +m_dAngle about the same point.
void CRPlaneMacroBas::vBuildOutline()
{
    if (!m_bPicked)
    {
        CGPointArray aPnts;
        if (m_pWallMacro != nullptr)
        {
            m_pWallMacro->vGetOutline(m_pDoc, aPnts);
            m_dAngle = m_pWallMacro->dGetAngle();
        }
        if (aPnts.GetSize() == 0)
            return;
        const CGPoint ptOrigin = aPnts[0];
        m_Outline.Add(ptOrigin);
        for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
            m_Outline.Add(ptRotatedAbout(ptOrigin, aPnts[i], -m_dAngle));
    }
    // Only the list of pointers is emptied; the planes holding the surfaces stay in m_Planes.
    m_Surfaces.RemoveAll();
}

void CRPlaneMacroBas::vDeletePlanes()
{
    for (INT_PTR i = 0; i < m_Planes.GetSize(); ++i)
    {
        auto* pPlane = static_cast<CRRoofPlane*>(m_Planes.GetAt(i));
        if (pPlane == nullptr)
            continue;
        // In the active document vRemoveFromDocument takes over the plane, so it is not deleted
        // here. In any other case the plane is detached and then deleted by this method.
        if (m_pDoc != nullptr && m_pDoc == pGetActiveDoc())
            pPlane->vRemoveFromDocument();
        else
        {
            pPlane->vRemove(m_pDoc);
            delete pPlane;
        }
    }
    // The surface pointers lead into the planes just removed, so both lists go together. Resetting
    // m_bPicked lets the next vBuildOutline use the wall macro again.
    m_Planes.RemoveAll();
    m_Surfaces.RemoveAll();
    m_Outline.RemoveAll();
    m_bPicked = 0;
}

void CRPlaneMacroBas::vGetSurfaceRoles(CObject*, CWordArray&) {}

void CRPlaneMacroBas::vRunRoleMacro(int, int) {}

void CRPlaneMacroBas::vGetDimensions(CArray<double, double>& aOut)
{
    aOut.RemoveAll();
    for (INT_PTR i = 0; i < m_Dims.GetSize(); ++i)
        aOut.Add(m_Dims[i]);
}

// An empty input is ignored and keeps the current values. The length is not checked here;
// bValidDimensions does that for a full array.
void CRPlaneMacroBas::vSetDimensions(const CArray<double, double>& aIn)
{
    if (aIn.GetSize() == 0)
        return;
    m_Dims.RemoveAll();
    for (INT_PTR i = 0; i < aIn.GetSize(); ++i)
        m_Dims.Add(aIn[i]);
}

void CRPlaneMacroBas::vSaveDimensions()
{
    if (CRPrimitiveTypeAr<double>* pStored = pGetStoredDims())
        pStored->Copy(m_Dims);
}

bool CRPlaneMacroBas::bValidDimensions(const CArray<double, double>& aDims)
{
    if (aDims.GetSize() != m_nAllDims)
        return false;
    // Pitches must lie within -90 to 90 and differ from 0. Exactly 90 and negative values pass
    // because vAddPlane reads them as an edge without a surface.
    for (int i = m_nLengthDims; i < m_nLengthDims + m_nPitchDims; ++i)
        if (std::fabs(aDims[i]) > 90.0 || aDims[i] == 0.0)
            return false;
    return true;
}

// Refills the stored array of the given document and leaves m_Dims alone. With 2 lengths, 4
// pitches and 7 dimensions in all, it becomes 500, 500, 27, 27, 27, 27, 2000.
void CRPlaneMacroBas::vResetDimensions(CKapDoc* pDoc)
{
    CRPrimitiveTypeAr<double>* pStored = pDoc != nullptr && m_nIndex >= 0 ? pDoc->pGetPlaneMacroValues(m_nIndex) : nullptr;
    if (pStored == nullptr)
        return;
    pStored->RemoveAll();
    for (int i = 0; i < m_nLengthDims; ++i)
        pStored->Add(kvplanemacro::dDefaultLength);
    for (int i = 0; i < m_nPitchDims; ++i)
        pStored->Add(kvplanemacro::dDefaultPitch);
    while (pStored->GetSize() < m_nAllDims)
        pStored->Add(kvplanemacro::dDefaultFurther);
}

void CRPlaneMacroBas::vSetCurrentLayer()
{
    const int nLayer = nGetActiveFrameLayer();
    for (INT_PTR i = 0; i < m_Surfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = m_Surfaces.pGetSurface(i))
            if (pSurface->m_pMyParent != nullptr)
                pSurface->m_pMyParent->vSetLayer(nLayer);
}

bool CRPlaneMacroBas::bHasOption(int nKey, int nFlag)
{
    const CUIntArray& a = nFlag != 0 ? m_OptKeys : m_OptGroups;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == UINT(nKey))
            return true;
    return false;
}

// With nFlag set, nKey is matched against option keys, otherwise against groups, so a group key
// changes every row of that group. Partners are not switched off here, unlike in vSetOptions.
void CRPlaneMacroBas::vSetOption(int nKey, int nFlag, int nValue)
{
    const CUIntArray& a = nFlag != 0 ? m_OptKeys : m_OptGroups;
    for (INT_PTR i = 0; i < a.GetSize() && i < m_OptValues.GetSize(); ++i)
        if (a[i] == UINT(nKey))
            m_OptValues[i] = UINT(nValue);
}

int CRPlaneMacroBas::nGetOption(int nKey, int nFlag)
{
    const CUIntArray& a = nFlag != 0 ? m_OptKeys : m_OptGroups;
    for (INT_PTR i = 0; i < a.GetSize() && i < m_OptValues.GetSize(); ++i)
        if (a[i] == UINT(nKey))
            return int(m_OptValues[i]);
    return 0;
}

// An unknown key also gives 0, so the result cannot be told apart from the first row.
int CRPlaneMacroBas::nGetOptionIndex(UINT nKey) const
{
    for (INT_PTR i = 0; i < m_OptKeys.GetSize(); ++i)
        if (m_OptKeys[i] == nKey)
            return int(i);
    return 0;
}

UINT CRPlaneMacroBas::nGetOptionGroup(UINT nKey) const
{
    for (INT_PTR i = 0; i < m_OptKeys.GetSize(); ++i)
        if (m_OptKeys[i] == nKey)
            return i < m_OptGroups.GetSize() ? m_OptGroups[i] : 0;
    return 0;
}

// Counts distinct groups in table order, skipping those with a larger number. Groups 10, 10, 20,
// 20 give ordinal 0 for 10 and 1 for 20. The ordinals are distinct only if the table lists its
// groups in ascending order.
int CRPlaneMacroBas::nGetGroupOrdinal(UINT nGroup) const
{
    CUIntArray aGroups;
    for (INT_PTR i = 0; i < m_OptGroups.GetSize(); ++i)
    {
        const UINT g = m_OptGroups[i];
        if (g > nGroup)
            continue;
        bool bSeen = false;
        for (INT_PTR k = 0; k < aGroups.GetSize() && !bSeen; ++k)
            bSeen = aGroups[k] == g;
        if (!bSeen)
            aGroups.Add(g);
    }
    for (INT_PTR k = 0; k < aGroups.GetSize(); ++k)
        if (aGroups[k] == nGroup)
            return int(k);
    return 0;
}

// Works like a radio button: switching one entry on switches its partner off, and an entry already
// on changes nothing. With nFlag set, aStates has one element per option row; otherwise it has one
// per group ordinal. The caller must size it accordingly.
void CRPlaneMacroBas::vSetOptions(int nKey, int nFlag, CArray<int, int>& aStates)
{
    if (nFlag != 0)
    {
        for (INT_PTR i = 0; i < m_OptKeys.GetSize(); ++i)
        {
            if (m_OptKeys[i] != UINT(nKey) || aStates[i] == 1)
                continue;
            aStates[i] = 1;
            aStates[nGetOptionIndex(m_OptPartners[i])] = 0;
        }
        return;
    }
    for (INT_PTR i = 0; i < m_OptGroups.GetSize(); ++i)
    {
        if (m_OptGroups[i] != UINT(nKey))
            continue;
        const int g = nGetGroupOrdinal(UINT(nKey));
        if (aStates[g] == 1)
            return;
        aStates[g] = 1;
        aStates[nGetGroupOrdinal(nGetOptionGroup(m_OptPartners[i]))] = 0;
        return;
    }
}

// Null means either that the role lies past the end or that its edge was given no surface.
CRRoofSurface* CRPlaneMacroBas::pGetSurface(int nRole)
{
    const short i = short(nRole);
    if (i >= m_Surfaces.GetSize())
        return nullptr;
    return m_Surfaces.pGetSurface(i);
}

// Finds the highest top edge and moves all surfaces by the same difference, which keeps their
// relative heights. With top edges at 4000 and 5500 and z = 6000, each surface rises by 500.
void CRPlaneMacroBas::vSetTopHeight(double z)
{
    CRRoofSurface* pTop = nullptr;
    double dTop = 0.0;
    for (INT_PTR i = 0; i < m_Surfaces.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = m_Surfaces.pGetSurface(i);
        if (pSurface == nullptr)
            continue;
        const double d = dGetTopEdgeZ(pSurface);
        if (pTop == nullptr || d > dTop)
        {
            pTop = pSurface;
            dTop = d;
        }
    }
    if (pTop == nullptr)
        return;
    for (INT_PTR i = 0; i < m_Surfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = m_Surfaces.pGetSurface(i))
            pSurface->vMoveZ(z - dTop);
}

// Tells whether a one-based input column feeds one of the given zero-based full indices. The
// column is marked with 1.0 and the marks run through the same expansion as real values. With
// labels "L|P" and "L1|L2|P1|P2", column 2 gives 0, 1, which expands to 0, 0, 1, 1 and so hits
// indices 2 and 3.
bool CRPlaneMacroBas::bColumnHitsIndex(int nColumn, int nFlag, std::initializer_list<int> aIndices)
{
    const int nCount = nFlag != 0 ? m_nAllDims : m_nSymDims;
    CArray<double, double> aMarks;
    for (int i = 1; i <= nCount; ++i)
        aMarks.Add(i == nColumn ? 1.0 : 0.0);
    if (nFlag == 0)
        vConvertDimensions(aMarks, m_nSymDims);
    for (int i : aIndices)
        if (i >= 0 && i < aMarks.GetSize() && aMarks[i] == 1.0)
            return true;
    return false;
}

bool CRPlaneMacroBas::bIsPitchColumn(int nColumn, int nFlag)
{
    bool bHit = false;
    for (int i = m_nLengthDims; i < m_nLengthDims + m_nPitchDims && !bHit; ++i)
        bHit = bColumnHitsIndex(nColumn, nFlag, {i});
    return bHit;
}

void CRPlaneMacroBas::vSetHipBaseHeights(int nSurface, int iChoice, double dOwn, double dMain, int iHip, int iPitch1,
                                         int iPitch2, double x)
{
    CRRoofSurface* pHip = m_Surfaces.pGetSurface(nSurface);
    if (pHip == nullptr)
        return;
    // The option value selects whether dOwn or dMain is used for the height. Both base points get
    // the same result, which keeps the hip's base level.
    const int bOwn = int(m_OptValues[iChoice]);
    const double h = dGetHipBaseHeight(pHip, bOwn, bOwn ? dOwn : dMain, iHip, iPitch1, iPitch2) + x;
    pHip->vSetBaseHeight(0, h);
    pHip->vSetBaseHeight(1, h);
}

// Dimensions and labels ------------------------------------------------------

CString CRPlaneMacroBas::GetLabels(int nCount) const { return nCount == m_nSymDims ? m_strLabels[0] : m_strLabels[1]; }

void CRPlaneMacroBas::GetLabelToken(char* pBuffer, int nSize, const CString& strLabels, int i)
{
    if (i < 0 || pBuffer == nullptr || nSize <= 0)
        return;
    // The extra separator guarantees that strchr finds an end for the last label too.
    const CString strList = strLabels + "|";
    const char* p = strList.GetString();
    int k = 0;
    while (*p != '\0')
    {
        const char* pEnd = std::strchr(p, '|');
        const size_t nLength = size_t(pEnd - p);
        // Empty labels are skipped and not counted, so in "A||B" index 1 is B. Each label is
        // copied before the index is compared, so an index past the end leaves the last label in
        // the buffer. Long labels are cut to leave room for the terminator.
        if (nLength > 0)
        {
            const size_t nCopy = std::min(nLength, size_t(nSize - 1));
            std::memcpy(pBuffer, p, nCopy);
            pBuffer[nCopy] = '\0';
            if (k == i)
                return;
            ++k;
        }
        p = pEnd + 1;
    }
}

// Converts in place between the short and the full column set, pairing columns by the first letter
// of their labels. Neighbouring short columns therefore need different first letters, or one would
// take the whole run. An empty array is simply filled with zeros up to the full count.
void CRPlaneMacroBas::vConvertDimensions(CArray<double, double>& aDims, int nCount)
{
    using kvplanemacro::cFirstLetter;
    if (aDims.GetSize() == 0)
    {
        for (int i = 0; i < m_nAllDims; ++i)
            aDims.Add(0.0);
        return;
    }
    if (nCount == m_nSymDims)
    {
        while (aDims.GetSize() < m_nAllDims)
            aDims.Add(0.0);
        // Expansion runs from the back so that no short value is overwritten before it is used.
        // With "L|P" and "L1|L2|P1|P2", 500, 27 first fills indices 3 and 2 with 27, then 1 and 0
        // with 500.
        int k = m_nAllDims - 1;
        for (int b = m_nSymDims - 1; b >= 0; --b)
        {
            const char c = cFirstLetter(m_strLabels[0], b);
            while (k >= 0 && cFirstLetter(m_strLabels[1], k) == c)
            {
                aDims[k] = aDims[b];
                --k;
            }
        }
        return;
    }
    if (nCount == m_nAllDims)
    {
        // Collapsing keeps the first value of each run, so 500, 600, 27, 30 starts with 500, 27
        // afterwards. The array is not shortened; only its first m_nSymDims elements count as the
        // result.
        int k = 0;
        for (int b = 0; b < m_nSymDims && k < m_nAllDims; ++b)
        {
            aDims[b] = aDims[k];
            const char c = cFirstLetter(m_strLabels[1], k);
            if (c == cFirstLetter(m_strLabels[0], b))
                while (k < m_nAllDims && cFirstLetter(m_strLabels[1], k) == c)
                    ++k;
        }
    }
}

bool CRPlaneMacroBas::bIsPitchUsable(int i) const
{
    if (i < 0 || i >= m_Dims.GetSize())
        return false;
    // Negative pitches and those closer than 0.1 degrees to vertical are rejected.
    const double d = m_Dims[i];
    return d >= 0.0 && std::fabs(d - 90.0) >= 0.1;
}

// Outline and planes ---------------------------------------------------------

void CRPlaneMacroBas::vSetPickedPnts(const CGPointArray& aPnts, int, int)
{
    // Too few points leave the outline and m_bPicked untouched.
    if (aPnts.GetSize() < m_nPickPnts)
        return;
    const INT_PTR nFirst = m_Outline.GetSize();
    for (int i = 0; i < m_nPickPnts; ++i)
        m_Outline.Add(aPnts[i]);
    const CGPoint ptOrigin = m_Outline[0];
    if (m_Outline.GetSize() > 1)
    {
        const CGPoint& p1 = m_Outline[1];
        // Two points that coincide within 1e-4 in plan give no direction, so the angle is taken as
        // 0.
        m_dAngle = (std::fabs(p1.x - ptOrigin.x) < 1e-4 && std::fabs(p1.y - ptOrigin.y) < 1e-4)
                       ? 0.0
                       : kvdeg::dNorm360(::dGetAngle(ptOrigin, p1));
    }
    // Only points added by this call are turned, and never index 0, which is the pivot.
    for (INT_PTR i = std::max<INT_PTR>(nFirst, 1); i < nFirst + m_nPickPnts; ++i)
        m_Outline[i] = ptRotatedAbout(ptOrigin, m_Outline[i], -m_dAngle);
    m_bPicked = 1;
}

// Guards code that indexes the outline and m_Dims directly; a shortage raises an MFC exception, so
// callers do not continue.
void CRPlaneMacroBas::vRequire(INT_PTR nOutlinePnts, INT_PTR nDims) const
{
    if (m_Outline.GetSize() < nOutlinePnts || m_Dims.GetSize() < nDims)
        AfxThrowInvalidArgException();
}

void CRPlaneMacroBas::vAddPlane(CGPointArray& aPoly, const CUIntArray& aEdges, const CUIntArray& aDimIdx)
{
    // Checked before the plane exists: a pitch missing halfway would leave
    // the surfaces taken so far pointing into a plane that is thrown away.
    UINT nDims = 0;
    for (INT_PTR j = 0; j < aDimIdx.GetSize(); ++j)
        nDims = std::max(nDims, aDimIdx[j] + 1);
    vRequire(1, INT_PTR(nDims));
    const CGPoint ptOrigin = m_Outline[0];
    // The caller's polygon is changed in place, from the local frame to the real position.
    for (INT_PTR k = 0; k < aPoly.GetSize(); ++k)
        aPoly[k] = ptRotatedAbout(ptOrigin, aPoly[k], m_dAngle);
    CObArray aLines;
    std::unique_ptr<CRRoofPlane> pPlane(CRSurfaceBuilder::pMakeClosedPlane(aPoly, aLines));
    // The smart pointer still owns the plane here, so leaving early frees it before anything has
    // been recorded.
    if (pPlane == nullptr || aEdges.GetSize() != aDimIdx.GetSize())
        return;
    for (INT_PTR j = 0; j < aEdges.GetSize(); ++j)
    {
        const UINT e = aEdges[j];
        if (e >= UINT(aLines.GetSize()))
            continue;
        const double dPitch = m_Dims[aDimIdx[j]];
        // An edge without a surface still takes a slot, because the position in m_Surfaces is the
        // role. Pitches 27, 90, 27 give a surface, null and a surface, and role 2 still finds the
        // third edge.
        if (dPitch == 90.0 || dPitch < 0.0)
        {
            m_Surfaces.Add(nullptr);
            continue;
        }
        m_Surfaces.Add(pPlane->pAddSurface(static_cast<CRPlaneLimitLine*>(aLines[e]), dPitch));
    }
    // From here the raw pointer in m_Planes is what vDeletePlanes uses to remove the plane.
    CRRoofPlane* pAdded = pPlane.release();
    m_Planes.Add(pAdded);
    if (m_pDoc != nullptr)
        pAdded->vAdd(m_pDoc);
}

void CRPlaneMacroBas::vAddPlane(CGPointArray& aPoly, std::initializer_list<UINT> aEdges,
                                std::initializer_list<UINT> aDimIdx)
{
    CUIntArray aE, aD;
    for (UINT n : aEdges)
        aE.Add(n);
    for (UINT n : aDimIdx)
        aD.Add(n);
    vAddPlane(aPoly, aE, aD);
}

// nFrom lets a caller flag only the surfaces added since it noted the list's size.
void CRPlaneMacroBas::vSetIntersectFlags(INT_PTR nFrom)
{
    for (INT_PTR i = nFrom; i < m_Surfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = m_Surfaces.pGetSurface(i))
        {
            pSurface->m_bClipConn = 1;
            pSurface->m_bClipWall = 1;
        }
}

// Appends without clearing aOut. Null slots are dropped, so positions in aOut no longer correspond
// to roles.
void CRPlaneMacroBas::vGetMadeSurfaces(CObArray& aOut) const
{
    for (INT_PTR i = 0; i < m_Surfaces.GetSize(); ++i)
        if (m_Surfaces.GetAt(i) != nullptr)
            aOut.Add(m_Surfaces.GetAt(i));
}

INT_PTR CRPlaneMacroBas::nCountMadeSurfaces() const
{
    CObArray a;
    vGetMadeSurfaces(a);
    return a.GetSize();
}

// Where surfaces overlap, the one with the lowest role wins.
CRRoofSurface* CRPlaneMacroBas::pGetSurfaceAt(const CGPoint& p)
{
    for (INT_PTR i = 0; i < m_Surfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = m_Surfaces.pGetSurface(i))
            if (pSurface->bIsInside(p))
                return pSurface;
    return nullptr;
}

CRRoofSurface* CRPlaneMacroBas::pGetFirstSurface() const
{
    for (INT_PTR i = 0; i < m_Surfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = m_Surfaces.pGetSurface(i))
            return pSurface;
    return nullptr;
}

bool CRPlaneMacroBas::bOwnsSurface(const CRRoofSurface* pSurface) const
{
    // The null test is needed because m_Surfaces may hold null slots, which a null argument would
    // otherwise match.
    return pSurface != nullptr && iFindInArray(m_Surfaces, pSurface) >= 0;
}

void CRPlaneMacroBas::vUpdatePlanes()
{
    for (INT_PTR i = 0; i < m_Planes.GetSize(); ++i)
        if (auto* pPlane = static_cast<CRRoofPlane*>(m_Planes.GetAt(i)))
            pPlane->vUpdateAllSurfaces();
}

// Changes the document's array only; m_Dims keeps its old pitches. The loop also stops at the
// stored size, since that array may be shorter than the catalogue says.
void CRPlaneMacroBas::vSetAllPitches(double dPitch)
{
    CRPrimitiveTypeAr<double>* pStored = pGetStoredDims();
    if (pStored == nullptr)
        return;
    for (int i = m_nLengthDims; i < m_nLengthDims + m_nPitchDims && i < pStored->GetSize(); ++i)
        pStored->SetAt(i, dPitch);
}

// The caller has to delete the new objects, as CObArray does not own its elements. bReverse turns
// round the order of the three groups but not the order inside them, so the list then starts with
// 5A to 6C and ends with 1A to 1C.
void CRPlaneMacroBas::vCreateAllMacros(CKapDoc* pDoc, CObArray& aOut, bool bReverse)
{
    const auto vGroup = [pDoc, &aOut](int nGroup) {
        if (nGroup == 1)
        {
            aOut.Add(new CRPlaneMacro1A(pDoc));
            aOut.Add(new CRPlaneMacro1B(pDoc));
            aOut.Add(new CRPlaneMacro1C(pDoc));
        }
        else if (nGroup == 2)
        {
            aOut.Add(new CRPlaneMacro2A(pDoc));
            aOut.Add(new CRPlaneMacro2B(pDoc));
            aOut.Add(new CRPlaneMacro2C(pDoc));
            aOut.Add(new CRPlaneMacro3A(pDoc));
            aOut.Add(new CRPlaneMacro3B(pDoc));
            aOut.Add(new CRPlaneMacro3C(pDoc));
        }
        else
        {
            aOut.Add(new CRPlaneMacro5A(pDoc));
            aOut.Add(new CRPlaneMacro5B(pDoc));
            aOut.Add(new CRPlaneMacro5C(pDoc));
            aOut.Add(new CRPlaneMacro6A(pDoc));
            aOut.Add(new CRPlaneMacro6B(pDoc));
            aOut.Add(new CRPlaneMacro6C(pDoc));
        }
    };
    for (int i = 0; i < 3; ++i)
        vGroup(bReverse ? 3 - i : i + 1);
}

// The placeholder ------------------------------------------------------------

CRPlaneMDummy::CRPlaneMDummy(CKapDoc* pDoc) : CRPlaneMacroBas(pDoc, -1)
{
    // With every count at zero and index -1, the placeholder has no dimensions and no storage in
    // the document.
    vSetCatalogue(0, 0, 0, 0, 0, 62544, 62545, 131, 0);
}

void CRPlaneMDummy::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << WORD(0);
        return;
    }
    // Any values found are read and dropped, so that the archive stands at the next object. A
    // count of 3 consumes three doubles.
    WORD nCount = 0;
    ar >> nCount;
    for (WORD i = 0; i < nCount; ++i)
    {
        double d = 0.0;
        ar >> d;
    }
}
