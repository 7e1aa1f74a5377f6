// How the rest of the program meets infill sections: collecting them from
// trusses, storing them with the project, which commands a section lets act
// on its trusses, and taking sections and their members away.
#include "floor/RInfillSection.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/TrussFiles.h"
#include "platform/afx/AfxArchive.h"
#include "truss/Truss.h"
#include "walls/ROpening.h"

#include <cstdint>

void vGetInfillSectionsOfTrusses(const CObArray& aTrusses, CPBaseAr<CRInfillSection*>& aOut)
{
    CPBaseAr<CRInfillSection*> aWork;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
            aWork.Append(pTruss->m_arInfillSections);
    // A section bounded by two of the trusses stays at its first place.
    for (INT_PTR i = aWork.GetSize() - 1; i >= 1; --i)
        for (INT_PTR k = 0; k < i; ++k)
            if (aWork[k] == aWork[i])
            {
                aWork.RemoveAt(i);
                break;
            }
    aOut.Append(aWork);
}

void vSerializeInfillSections(CRTrussAr& aMainTrusses, CArchive& ar)
{
    if (ar.IsStoring())
    {
        CPBaseAr<CRInfillSection*> aSections;
        vGetInfillSectionsOfTrusses(aMainTrusses, aSections);
        ar << (int32_t)aSections.GetSize();
        for (INT_PTR i = 0; i < aSections.GetSize(); ++i)
            aSections[i]->Serialize(ar);
        return;
    }
    int32_t nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    for (int32_t i = 0; i < nCount; ++i)
    {
        auto* pSection = new CRInfillSection;
        try
        {
            pSection->Serialize(ar);
        }
        catch (...)
        {
            // What was linked of a damaged record goes with it; the sections
            // read before stay with their trusses.
            pSection->vLeaveTrussLists();
            delete pSection;
            throw;
        }
        // Linked to no truss, nothing could ever reach it again.
        if (pSection->m_pProfileTruss == nullptr && pSection->m_pSecondTruss == nullptr &&
            pSection->m_arMembers.GetSize() == 0)
            delete pSection;
    }
}

void CRInfillSection::vCollectTrusses(CRTrussAr& aBounding, CRTrussAr& aMembers) const
{
    if (m_pProfileTruss != nullptr)
        aBounding.Add(m_pProfileTruss);
    if (m_pSecondTruss != nullptr)
        aBounding.Add(m_pSecondTruss);
    aMembers.Append(m_arMembers);
}

bool CRInfillSection::bAllowsCommand(UINT nCommandId, CRTruss* pTruss, CKapDoc* pDoc) const
{
    switch (nCommandId)
    {
    case 33018: return true;
    case 33021: return bHasDesignedMember();
    case 33022: return m_pProfileTruss != nullptr && m_pProfileTruss->bDesignFileExists(pDoc);
    default: return bUsesTruss(pTruss) || bHasDesignedMember();
    }
}

void CRInfillSection::vFilterSelection(UINT nCommandId, CRSelAr& selection) const
{
    // The properties command edits exactly what was picked; designed
    // members are edited on their own.
    if (nCommandId == 32800 || bHasDesignedMember())
        return;
    const bool bBoundingSelected = (m_pProfileTruss != nullptr && iFindInArray(selection, m_pProfileTruss) >= 0) ||
                                   (m_pSecondTruss != nullptr && iFindInArray(selection, m_pSecondTruss) >= 0);
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
    {
        CObject* pMember = m_arMembers.GetAt(i);
        const int nAt = iFindInArray(selection, pMember);
        if (bBoundingSelected && nAt < 0)
            selection.Add(pMember);
        else if (!bBoundingSelected && nAt >= 0)
            selection.RemoveAt(nAt);
    }
}

void CRInfillSection::vDetach()
{
    // Openings that lay wholly in the section were placed by it; they are
    // the user's to edit from now on. One of another floor over or under it
    // in plan had nothing to do with it while storeys are kept apart.
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        const CGLine lineProfile(m_pntCorner1, m_pntCorner2), lineFar(m_pntCorner3, m_pntCorner4);
        CObArray aOpenings;
        vGetStoreyOpenings(pDoc, aOpenings);
        for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
            if (auto* pOpening = dynamic_cast<CROpening*>(aOpenings.GetAt(i)))
                pOpening->vSetManualIfBetween(lineProfile, lineFar);
    }
    vLeaveTrussLists();
}

void CRInfillSection::vLeaveTrussLists()
{
    for (CRTruss* pTruss : {m_pProfileTruss, m_pSecondTruss})
        if (pTruss != nullptr)
            pTruss->vRemoveInfillSection(this);
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (auto* pMember = static_cast<CRTruss*>(m_arMembers.GetAt(i)))
            pMember->vRemoveInfillSection(this);
    m_pProfileTruss = m_pSecondTruss = nullptr;
}

namespace kvinfilldoc
{
// The members go with their design files, as one set.
void vDeleteMemberTrusses(CRTrussAr& aMembers, CKapDoc* pDoc)
{
    if (pDoc != nullptr)
    {
        for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
            if (auto* pMember = static_cast<CRTruss*>(aMembers.GetAt(i)); pMember != nullptr &&
                                                                           pMember->bDesignFileExists(pDoc))
                vDeleteTrussFiles(pDoc, pMember);
        pDoc->vDeleteObjects(aMembers);
    }
    aMembers.RemoveAll();
}
} // namespace kvinfilldoc

void CRInfillSection::vRemove(CKapDoc* pDoc)
{
    vDetach();
    kvinfilldoc::vDeleteMemberTrusses(m_arMembers, pDoc);
}

void CRInfillSection::vDeleteMembers(CKapDoc* pDoc)
{
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (auto* pMember = static_cast<CRTruss*>(m_arMembers.GetAt(i)))
            pMember->vRemoveInfillSection(this);
    kvinfilldoc::vDeleteMemberTrusses(m_arMembers, pDoc);
}
