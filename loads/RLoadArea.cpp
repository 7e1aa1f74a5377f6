/*
 * Builds load areas from the document's defaults, stores and loads them by document format,
 * suggests their level height and runs their property sheet. An area owns its load cases through
 * raw pointers, and its corner flags and the values of each case run parallel to the polygon's
 * corners, so a change to the corners has to reach all of them. The suggested height and the
 * excluded trusses are both worked out from the covered trusses, which must therefore be found
 * first. Once the sheet is accepted, exclusions and view mask follow the chosen level, and then
 * the model is updated.
 */
#include "loads/RLoadArea.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/KapDoc.h"
#include "roof/RRoofSurface.h"
#include "trussedit/RoofSurfaceAt.h"
#include "trussedit/WallGeometry.h"
#include "walls/RWallAr.h"
#include "core/RSelAr.h"
#include "loads/RLoadAreaDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"
#include "loads/RLoadLineCases.h"
#include "platform/afx/AfxArchive.h"
#include "runtime/TypeSelect.h"

IMPLEMENT_SERIAL(CRLoadArea, CRPolygon, 1)

namespace
{
// Each of these four is the first document format that holds a certain group of fields. Serialize
// compares the document's format with them, so changing one makes existing files read out of step.
constexpr int nFormatCornerValuesLa = 446;
constexpr int nFormatResolutionLa = 449;
constexpr int nFormatLevelHeightLa = 451;
constexpr int nFormatRowsLa = 453;
constexpr double dActiveLoadLa = 0.1;
constexpr double dAtticWithoutTrussesLa = 2500.0;
// A suggested level lies this far above what it is found from.
constexpr double dAboveLevelLa = 300.0;
constexpr COLORREF crLoadAreaLa = RGB(204, 0, 0);
constexpr int nCrossedLinesFillLa = 9;
}

// --------------------------------------------------------------- load case

CRLoadInfo::CRLoadInfo(const CString& strName, int nNumber, int nCorners) : m_strName(strName), m_nNumber(nNumber)
{
    // One zero per corner keeps the values parallel to the corners and leaves the case inactive
    // until a load is entered.
    for (int i = 0; i < nCorners; ++i)
        m_adValues.Add(0.0);
}

CRLoadInfo::CRLoadInfo(const CRLoadInfo& src)
{
    *this = src;
}

CRLoadInfo& CRLoadInfo::operator=(const CRLoadInfo& src)
{
    if (&src != this)
    {
        m_strName = src.m_strName;
        m_nNumber = src.m_nNumber;
        m_dLegacy1 = src.m_dLegacy1;
        m_dLegacy2 = src.m_dLegacy2;
        // Copy replaces the old values, length included, so the number of corners comes from the
        // source as well.
        m_adValues.Copy(src.m_adValues);
    }
    return *this;
}

void CRLoadInfo::Serialize(CArchive& ar, int nFormatVersion)
{
    if (ar.IsStoring())
    {
        // These four fields lead the record in every format. The number is written as 32 bits so
        // that the layout does not depend on the size of int.
        ar << m_strName << (int32_t)m_nNumber << m_dLegacy1 << m_dLegacy2;
        if (nFormatVersion >= nFormatCornerValuesLa)
        {
            ar.WriteCount((DWORD_PTR)m_adValues.GetSize());
            for (INT_PTR i = 0; i < m_adValues.GetSize(); ++i)
                ar << m_adValues[i];
        }
        return;
    }
    int32_t nNumber = 0;
    ar >> m_strName >> nNumber >> m_dLegacy1 >> m_dLegacy2;
    m_nNumber = nNumber;
    // Reading replaces the values held before. For a format below 446 the list stays empty here,
    // and the area fills it from the two legacy values afterwards.
    m_adValues.RemoveAll();
    if (nFormatVersion >= nFormatCornerValuesLa)
    {
        const DWORD_PTR nCount = ar.ReadCount();
        for (DWORD_PTR i = 0; i < nCount; ++i)
        {
            double d = 0.0;
            ar >> d;
            m_adValues.Add(d);
        }
    }
}

bool CRLoadInfo::bIsActive() const
{
    // The sign does not matter: -0.5 makes the case active, 0.05 does not.
    for (INT_PTR i = 0; i < m_adValues.GetSize(); ++i)
        if (std::fabs(m_adValues[i]) >= dActiveLoadLa)
            return true;
    return false;
}

// --------------------------------------------------------------- load area

CRLoadArea::CRLoadArea() = default;

CRLoadArea::CRLoadArea(const CRLoadArea& src) : CRPolygon(src)
{
    // The lists of the new area are still empty, so appending gives just the source's corner flags
    // and load cases. The excluded and covered trusses are not taken over.
    vCopySettingsFrom(src);
}

CRLoadArea::~CRLoadArea()
{
    vDeleteLoadCases();
}

void CRLoadArea::vDeleteLoadCases()
{
    for (INT_PTR i = 0; i < m_aLoadCases.GetSize(); ++i)
        delete m_aLoadCases[i];
    // The list is emptied along with the objects, so no deleted pointer stays behind and a second
    // call does nothing.
    m_aLoadCases.RemoveAll();
}

void CRLoadArea::vResetLoadCases(CKapDoc* pDoc)
{
    // The old cases go even when there is no document; the area then has none. The corner flags
    // are left as they are.
    vDeleteLoadCases();
    if (pDoc != nullptr)
        vReadLoadCases(nGetCornerCount(), pDoc->strGetCodeFile());
}

void CRLoadArea::vSetDefaults()
{
    m_nLineType = 1;
    m_nThickness = 2;
    m_crFill = crLoadAreaLa;
    m_BorderColor.vSetUse(true);
    m_BorderColor.vSet(crLoadAreaLa);
    m_dFillSpacing = 300.0;
    m_nFillType = nCrossedLinesFillLa;
}

void CRLoadArea::vCopySettingsFrom(const CRLoadArea& src)
{
    m_strMark = src.m_strMark;
    m_nLevel = src.m_nLevel;
    m_dResolution = src.m_dResolution;
    m_bHideColumns = src.m_bHideColumns;
    m_dLevelHeight = src.m_dLevelHeight;
    m_bSpare = src.m_bSpare;
    m_bHideRows = src.m_bHideRows;
    for (INT_PTR i = 0; i < src.m_abActiveCorners.GetSize(); ++i)
        m_abActiveCorners.Add(src.m_abActiveCorners[i]);
    // Each case is cloned, because both areas delete their own cases in the destructor.
    for (INT_PTR i = 0; i < src.m_aLoadCases.GetSize(); ++i)
        m_aLoadCases.Add(new CRLoadInfo(*src.m_aLoadCases[i]));
}

void CRLoadArea::vReadLoadCases(int nCorners, const CString& strCodeFile)
{
    // The cases are added to those already held, so a caller that wants to replace them has to
    // delete the old ones first, as vResetLoadCases does.
    for (const CRLoadCaseEntry& entry : aReadCodeCaseEntries(strCodeFile))
        m_aLoadCases.Add(new CRLoadInfo(entry.strName, entry.nNumber, nCorners));
}

double CRLoadArea::dGetLevelHeight(CKapDoc* pDoc, int nLevel) const
{
    if (pDoc == nullptr)
        return 0.0;
    const INT_PTR nCovered = m_mapCovered.GetCount();
    switch (nLevel)
    {
    case LEVEL_CEILING:
    {
        // The first covered truss is read without a further check below, so an empty list has to
        // leave here.
        if (nCovered == 0)
            return 0.0;
        double dLowest = dGetCeilingLevel(pDoc, m_mapCovered.GetKeyAt(0));
        for (INT_PTR i = 1; i < nCovered; ++i)
            dLowest = std::min(dLowest, dGetCeilingLevel(pDoc, m_mapCovered.GetKeyAt(i)));
        // The lowest ceiling decides: levels of 2700 and 2500 give 2800.
        return dLowest + dAboveLevelLa;
    }
    case LEVEL_RAFTER:
    {
        CGPointArray aAt;
        // The area's own corners are sampled besides the ends of the covered lines, so an area
        // over no truss still gets a height if one of its corners lies under a roof surface.
        aAt.Append(m_aPnts);
        for (INT_PTR i = 0; i < nCovered; ++i)
            if (const CArray<CGLine, const CGLine&>* pLines = m_mapCovered.pLookup(m_mapCovered.GetKeyAt(i)))
                for (INT_PTR k = 0; k < pLines->GetSize(); ++k)
                {
                    aAt.Add(pLines->GetAt(k).m_ptStart);
                    aAt.Add(pLines->GetAt(k).m_ptEnd);
                }
        bool bUnderRoof = false;
        double dHighest = 0.0;
        for (INT_PTR i = 0; i < aAt.GetSize(); ++i)
            if (CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, aAt[i]))
            {
                CGPoint p = aAt[i];
                pSurface->GetSurfacePnt(p);
                // The first height found is taken as it is instead of being compared with the
                // initial 0, so heights below zero count too: a single point at -500 gives -200.
                dHighest = bUnderRoof ? std::max(dHighest, p.z) : p.z;
                bUnderRoof = true;
            }
        return bUnderRoof ? dHighest + dAboveLevelLa : 0.0;
    }
    case LEVEL_ATTIC:
    {
        if (nCovered == 0)
            return dAtticWithoutTrussesLa;
        double dHighest = 0.0;
        for (INT_PTR i = 0; i < nCovered; ++i)
        {
            CRTruss* pTruss = m_mapCovered.GetKeyAt(i);
            // The attic level is the ceiling level plus the room dimension, with no 300 added:
            // 2500 and 2300 give 4800. The highest truss decides.
            const double d = dGetCeilingLevel(pDoc, pTruss) + pTruss->dGetAtticRoomDim();
            dHighest = i == 0 ? d : std::max(dHighest, d);
        }
        return dHighest;
    }
    default:
        return 0.0;
    }
}

double CRLoadArea::dGetArea() const
{
    const INT_PTR n = m_aPnts.GetSize();
    double dTwice = 0.0;
    // Shoelace sum over the edges, the modulo closing the outline. A rectangle of 4000 by 3000
    // with one corner at the origin adds up to 24,000,000 in dTwice, so 12,000,000 is returned.
    // The absolute value makes the drawing direction irrelevant, and an empty polygon gives 0.
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& a = m_aPnts[i];
        const CGPoint& b = m_aPnts[(i + 1) % n];
        dTwice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(dTwice) / 2.0;
}

void CRLoadArea::vInsertPnt(int nIndex, const CGPoint& p)
{
    CRPolygon::vInsertPnt(nIndex, p);
    // Flags and values are inserted at the same index as the point, so that entry i still belongs
    // to corner i: values 5, 7, 9 with a corner inserted at 1 become 5, 0, 7, 9.
    m_abActiveCorners.InsertAt(nIndex, false);
    for (INT_PTR i = 0; i < m_aLoadCases.GetSize(); ++i)
        m_aLoadCases[i]->m_adValues.InsertAt(nIndex, 0.0);
}

void CRLoadArea::Serialize(CArchive& ar)
{
    // The polygon comes first in the stream, and reading an older format needs its corner count
    // further down.
    CRPolygon::Serialize(ar);
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // Format version and truss list both come from the document; without one just the polygon part
    // is handled.
    if (pDoc == nullptr)
        return;
    const int v = pDoc->m_nFormatVersion;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    if (ar.IsStoring())
    {
        ar << m_strMark << (int32_t)m_nLevel;
        // Older formats have two floats at this place, which the reading branch skips; they are
        // written as zeros to keep the layout.
        if (v < nFormatResolutionLa)
            ar << 0.0f << 0.0f;
        ar << (int32_t)m_aLoadCases.GetSize();
        for (INT_PTR i = 0; i < m_aLoadCases.GetSize(); ++i)
            m_aLoadCases[i]->Serialize(ar, v);
        if (v >= nFormatCornerValuesLa)
        {
            SerializeBool(ar, m_bHideColumns);
            ar.WriteCount((DWORD_PTR)m_abActiveCorners.GetSize());
            for (INT_PTR i = 0; i < m_abActiveCorners.GetSize(); ++i)
                ar << (BYTE)(m_abActiveCorners[i] ? 1 : 0);
        }
        if (v >= nFormatResolutionLa)
        {
            ar << m_dResolution << (int32_t)m_aExcluded.GetSize();
            for (INT_PTR i = 0; i < m_aExcluded.GetSize(); ++i)
            {
                // A truss is stored as its index in the document's list. One that is no longer
                // there is stored as -1, so the number of entries still matches the count written
                // before.
                int32_t nIndex = -1;
                for (INT_PTR k = 0; k < pTrusses->GetSize(); ++k)
                    if (pTrusses->GetAt(k) == m_aExcluded.GetAt(i))
                        nIndex = (int32_t)k;
                ar << nIndex;
            }
        }
        if (v >= nFormatLevelHeightLa)
            ar << m_dLevelHeight;
        if (v >= nFormatRowsLa)
        {
            SerializeBool(ar, m_bSpare);
            SerializeBool(ar, m_bHideRows);
        }
        return;
    }

    int32_t n32 = 0;
    ar >> m_strMark >> n32;
    m_nLevel = n32;
    if (v < nFormatResolutionLa)
    {
        float fIgnored = 0.0f;
        ar >> fIgnored >> fIgnored;
    }
    vDeleteLoadCases();
    ar >> n32;
    for (int32_t i = 0; i < n32; ++i)
    {
        auto* pCase = new CRLoadInfo;
        // The case is owned by the area before it is read, so it is still freed if the archive
        // throws in the middle.
        m_aLoadCases.Add(pCase);
        pCase->Serialize(ar, v);
    }
    m_abActiveCorners.RemoveAll();
    if (v >= nFormatCornerValuesLa)
    {
        SerializeBool(ar, m_bHideColumns);
        const DWORD_PTR nCount = ar.ReadCount();
        for (DWORD_PTR i = 0; i < nCount; ++i)
        {
            BYTE b = 0;
            ar >> b;
            m_abActiveCorners.Add(b != 0);
        }
    }
    else
    {
        // Older areas carried two values for the whole area: they become the
        // first two corners' values, and only the first corner is active.
        const int nCorners = nGetCornerCount();
        for (int i = 0; i < nCorners; ++i)
            m_abActiveCorners.Add(i == 0);
        for (INT_PTR c = 0; c < m_aLoadCases.GetSize(); ++c)
        {
            CRLoadInfo* pCase = m_aLoadCases[c];
            pCase->m_adValues.RemoveAll();
            // With legacy values 750 and 500, an area of four corners gets 750, 500, 0, 0.
            for (int i = 0; i < nCorners; ++i)
                pCase->m_adValues.Add(i == 0 ? pCase->m_dLegacy1 : i == 1 ? pCase->m_dLegacy2 : 0.0);
        }
    }
    m_aExcluded.RemoveAll();
    m_anPendingExcluded.RemoveAll();
    if (v >= nFormatResolutionLa)
    {
        ar >> m_dResolution >> n32;
        for (int32_t i = 0; i < n32; ++i)
        {
            int32_t nIndex = -1;
            ar >> nIndex;
            // The entry has been consumed from the stream by now, so skipping it does not disturb
            // the entries that follow.
            if (nIndex < 0)
                continue;
            // From format 451 the indexes are only noted here and resolved later. Older formats
            // look the truss up at once and drop an index past the end of the list.
            if (v >= nFormatLevelHeightLa)
                m_anPendingExcluded.Add((UINT)nIndex);
            else if (nIndex < pTrusses->GetSize())
                m_aExcluded.Add(pTrusses->GetAt(nIndex));
        }
    }
    if (v >= nFormatResolutionLa && v < nFormatLevelHeightLa)
    {
        // These formats keep the covered trusses: the height below, which
        // they do not keep, is worked out from them.
        m_mapCovered.RemoveAll();
        ar >> n32;
        for (int32_t i = 0; i < n32; ++i)
        {
            int32_t nIndex = -1;
            // An index out of range, or a truss with no covered lines, is passed over. The map
            // takes ownership of the lines it is given.
            ar >> nIndex;
            if (nIndex >= 0 && nIndex < pTrusses->GetSize())
                if (CRTruss* pTruss = pTrusses->pGetTruss(nIndex))
                    if (auto* pLines = pNewCoveredLines(pTruss))
                        m_mapCovered.SetAt(pTruss, pLines);
        }
    }
    // This has to come after the covered trusses are read, since the suggested height uses them.
    // Formats below 449 hold none, so a freshly loaded area falls back on the results for an empty
    // list.
    if (v >= nFormatLevelHeightLa)
        ar >> m_dLevelHeight;
    else
        m_dLevelHeight = dGetLevelHeight(pDoc, m_nLevel);
    if (v >= nFormatRowsLa)
    {
        SerializeBool(ar, m_bSpare);
        SerializeBool(ar, m_bHideRows);
    }
}

CRLoadArea* CKapDoc::pGetLoadAreaTemplate()
{
    // Created on the first call and kept by the document, which hands out the same object from
    // then on.
    if (!m_pLoadAreaTemplate)
    {
        m_pLoadAreaTemplate.reset(new CRLoadArea);
        m_pLoadAreaTemplate->vSetDefaults();
        m_pLoadAreaTemplate->m_strMark = "A%";
    }
    return m_pLoadAreaTemplate.get();
}

void CKapDoc::CRDrawDefaultsDeleter::operator()(CRLoadArea* p) const
{
    // The class is complete at this point, so the delete runs its destructor and the template's
    // load cases are freed too.
    delete p;
}

// ------------------------------------------------------ drawn and edited

namespace kvloadareaedit
{
constexpr int nLoadAreaStage = 8;

// Variants 5, 6, 7 and 9 are refused on every level. Otherwise roof plane timber is accepted on
// the rafter level only and level timber on the ceiling level only; types that are neither are
// accepted everywhere.
bool bLevelRefuses(const CRTrussType& type, int nLevel)
{
    for (const short nVariant : {5, 6, 7, 9})
        if (type.m_nVariant == nVariant)
            return true;
    if (type.bIsRoofPlaneTimber() && nLevel != CRLoadArea::LEVEL_RAFTER)
        return true;
    return type.bIsLevelTimber() && nLevel != CRLoadArea::LEVEL_CEILING;
}
} // namespace kvloadareaedit

CRLoadArea::CRLoadArea(CKapDoc* pDoc, const CGPointArray& aCorners)
{
    vSetDefaults();
    m_dLevelHeight = 0.0;
    // The corners have to be in place before the load cases and flags, which are both sized by the
    // corner count.
    m_aPnts.Append(aCorners);
    if (pDoc != nullptr)
        vReadLoadCases(nGetCornerCount(), pDoc->strGetCodeFile());
    for (int i = 0; i < nGetCornerCount(); ++i)
        m_abActiveCorners.Add(i == 0);
    // The project default comes last, so its settings win over those set above.
    if (pDoc != nullptr)
        if (CRLoadArea* pDefault = pDoc->pGetDefaultLoadArea())
            vCopySettingsFrom(*pDefault);
}

void CRLoadArea::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->vAddLoadArea(this);
    // An area without size is listed in the document but not reported as changed.
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CRLoadArea::vRemove(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->vRemoveLoadArea(this);
}

int CRLoadArea::bEditProperties(CRSelAr* pSelection) { return bRunPropertySheet(pSelection, true) ? 1 : 0; }

bool CRLoadArea::bRunPropertySheet(CRSelAr* pSelection, bool bUpdate)
{
    CRLoadAreaDlg sheet(AfxGetMainWnd());
    // Other objects in the selection are skipped. This area is put in by itself only when no
    // selection is passed at all, not when the selection holds no load area.
    for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize(); ++i)
        if (auto* pArea = dynamic_cast<CRLoadArea*>(pSelection->GetAt(i)))
            sheet.m_aAreas.Add(pArea);
    if (pSelection == nullptr)
        sheet.m_aAreas.Add(this);
    if (sheet.nDoModalEx() != IDOK)
        return false;
    // The sheet may have changed the level, so exclusions and view mask are derived after OK.
    // Cancelling leaves before this point, without a model update.
    vRebuildExcludedTrusses();
    // The mask is 2 for the ceiling level, 1 for the rafter level and 4 for the attic.
    vSetViewMask(m_nLevel == LEVEL_CEILING ? 2 : (m_nLevel == LEVEL_RAFTER ? 1 : 4));
    if (bUpdate)
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->vUpdateModel(kvloadareaedit::nLoadAreaStage);
    return true;
}

void CRLoadArea::vRebuildExcludedTrusses()
{
    // On the attic level the exclusions stay as they were.
    if (m_nLevel == LEVEL_ATTIC)
        return;
    // The list is built anew from the covered trusses, so an exclusion made in another way is lost
    // unless the level refuses that truss too.
    m_aExcluded.RemoveAll();
    for (INT_PTR i = 0; i < m_mapCovered.GetCount(); ++i)
        if (CRTruss* pTruss = m_mapCovered.GetKeyAt(i);
            pTruss != nullptr && kvloadareaedit::bLevelRefuses(pTruss->m_Type, m_nLevel))
            vExcludeTruss(pTruss);
}
