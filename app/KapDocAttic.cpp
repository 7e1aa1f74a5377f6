// The document's cached attic room.
#include "app/KapDoc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/RSelAr.h"
#include "drawing/RAtticRoomArea.h"
#include "roofgen/RAutoSurfaces.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"

// Creates the document's attic room space on first request and gives trusses with different attic
// rooms different marks. Trusses with a dormer are grouped by mark, each gets its room from the
// attic room areas in drawing lists 0 and 1, and a truss whose two room heights differ from those
// already met under its mark moves to a stepped mark. Preparing trusses for design runs this same
// pass on the trusses handed in.
CRAtticRoomspace* CKapDoc::pGetAtticRoomSpace()
{
    if (m_pAtticRoomspace == nullptr)
        m_pAtticRoomspace = new CRAtticRoomspace(this);
    return m_pAtticRoomspace;
}

// The pointer is cleared after the delete, so the next request builds a new object instead of
// returning the freed one; calling this with nothing cached does no harm.
void CKapDoc::vDropAtticRoomspace()
{
    delete m_pAtticRoomspace;
    m_pAtticRoomspace = nullptr;
}

namespace kvatticmarks
{
constexpr WORD nAtticRoomAreaType = 99;

struct CMarkedDims
{
    CString strMark;
    double dFirst = 0.0, dSecond = 0.0;
};

bool bMarkInUse(const std::vector<CRTruss*>& aSearched, const CString& strMark)
{
    for (const CRTruss* pTruss : aSearched)
        if (pTruss != nullptr && pTruss->m_strMark.CompareNoCase(strMark) == 0)
            return true;
    return false;
}
} // namespace kvatticmarks

// The groups are fixed before any mark changes, so a truss given a new mark is not compared again
// under it.
void CKapDoc::vUpdateAtticTrussMarks(const CRTrussAr& aTrusses)
{
    using kvatticmarks::CMarkedDims;
    // Groups by mark (case-insensitive), in order of first appearance.
    std::vector<std::vector<CRTruss*>> aGroups;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr || !pTruss->bHasDormer())
            continue;
        auto it = std::find_if(aGroups.begin(), aGroups.end(), [pTruss](const std::vector<CRTruss*>& g)
                               { return g.front()->m_strMark.CompareNoCase(pTruss->m_strMark) == 0; });
        if (it == aGroups.end())
            aGroups.push_back({pTruss});
        else
            it->push_back(pTruss);
    }

    CObArray aAreas;
    for (int nList = 0; nList < 2; ++nList)
        for (POSITION pos = pGetDrawingList(nList)->GetHeadPosition(); pos != nullptr;)
            if (CRObject* pObject = pGetDrawingList(nList)->GetNext(pos); pObject != nullptr &&
                                                                        nGetObjectTypeID(pObject) == kvatticmarks::nAtticRoomAreaType)
                aAreas.Add(pObject);
    // Holds the document's trusses and the ones passed in, as the latter need not be in the
    // document's array. A truss listed twice does not matter for a yes or no search. The list
    // holds pointers, so marks given earlier in the loop count as taken.
    std::vector<CRTruss*> aSearched;
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        aSearched.push_back(m_aTrusses.pGetTruss(i));
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        aSearched.push_back(aTrusses.pGetTruss(i));

    CRFormats* pFormats = pGetFormats();
    bool bMarksChanged = false;
    for (const std::vector<CRTruss*>& group : aGroups)
    {
        CString strWorking = group.front()->m_strMark;
        std::vector<CMarkedDims> aSeen;
        for (CRTruss* pTruss : group)
        {
            // A truss that gets no room keeps its mark and adds no heights to compare with.
            if (!bSetTrussAtticRoom(this, pTruss, aAreas))
                continue;
            const double dFirst = pTruss->m_dAtticRoomVertical, dSecond = pTruss->m_dAtticRoomHeight2;
            // Both heights must agree within 0.1: after 2400 and 900, a truss with 2400.05 and 900
            // shares the mark, while one with 2400.2 and 900 needs another.
            auto it = std::find_if(aSeen.begin(), aSeen.end(), [&](const CMarkedDims& d)
                                   { return std::fabs(d.dFirst - dFirst) < 0.1 && std::fabs(d.dSecond - dSecond) < 0.1; });
            if (it != aSeen.end())
                strWorking = it->strMark;
            else
            {
                // The first room of a group keeps the group's mark. Later rooms step on from the
                // mark used last, passing over marks in use.
                if (!aSeen.empty() && pFormats != nullptr)
                {
                    // A mark the catalogue cannot step (it comes back unchanged) is kept.
                    for (CString strNext = pFormats->GetShiftedMark(strWorking, pTruss, 1);
                         strNext != strWorking; strNext = pFormats->GetShiftedMark(strWorking, pTruss, 1))
                    {
                        strWorking = strNext;
                        if (!kvatticmarks::bMarkInUse(aSearched, strWorking))
                            break;
                    }
                    bMarksChanged = true;
                }
                aSeen.push_back({strWorking, dFirst, dSecond});
            }
            // Compared before the mark is set, since afterwards the two would be equal. A
            // difference in letter case alone is written but leaves defaults and parts as they
            // are.
            const bool bChanged = pTruss->m_strMark.CompareNoCase(strWorking) != 0;
            pTruss->vSetMark(strWorking);
            if (bChanged)
            {
                pTruss->vApplyDocumentDefaults(this, true);
                pTruss->vDeleteParts();
            }
        }
    }
    if (bMarksChanged)
    {
        vUpdateModel(8);
        UpdateAllViews(nullptr);
    }
}

// Entries that are not trusses are left out, null ones included.
void CKapDoc::vPrepareTrussesForDesign(const CObArray& aTrusses)
{
    CRTrussAr aPrepared;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
            aPrepared.Add(pTruss);
    vUpdateAtticTrussMarks(aPrepared);
    aPrepared.RemoveAll();
}
