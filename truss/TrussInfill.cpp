// A truss's list of the infill sections it bounds or belongs to.
#include "truss/Truss.h"
#include "truss/TrussPair.h"

#include "app/KapDoc.h"
#include "floor/RInfillSection.h"

void CRTruss::vAddInfillSection(CRInfillSection* pSection)
{
    if (pSection == nullptr)
        return;
    for (INT_PTR i = 0; i < m_arInfillSections.GetSize(); ++i)
        if (m_arInfillSections[i] == pSection)
            return;
    m_arInfillSections.Add(pSection);
}

void CRTruss::vRemoveInfillSection(CRInfillSection* pSection)
{
    for (INT_PTR i = 0; i < m_arInfillSections.GetSize(); ++i)
        if (m_arInfillSections[i] == pSection)
        {
            m_arInfillSections.RemoveAt(i);
            return;
        }
}

void CRTruss::vDeleteInfillSections()
{
    // Detaching takes each section out of this very list, so walk a copy.
    CArray<CRInfillSection*, CRInfillSection*> aCopy;
    aCopy.Copy(m_arInfillSections);
    for (INT_PTR i = 0; i < aCopy.GetSize(); ++i)
    {
        aCopy[i]->vDetach();
        delete aCopy[i];
    }
    m_arInfillSections.RemoveAll();
}

bool CRTruss::bAnySectionAllows(UINT nCommandId)
{
    CKapDoc* pDoc = pGetActiveDoc();
    for (INT_PTR i = 0; i < m_arInfillSections.GetSize(); ++i)
        if (m_arInfillSections[i]->bAllowsCommand(nCommandId, this, pDoc))
            return true;
    return false;
}

void CRTruss::vFilterSelection(UINT nCommandId, CRSelAr& selection)
{
    // A section may drop this very truss from the selection; walk a copy.
    CArray<CRInfillSection*, CRInfillSection*> aCopy;
    aCopy.Copy(m_arInfillSections);
    for (INT_PTR i = 0; i < aCopy.GetSize(); ++i)
        aCopy[i]->vFilterSelection(nCommandId, selection);
    // A top hat is edited through its first truss, but for its properties.
    constexpr UINT nPropertiesCommand = 32816;
    if (!bIsPairSecond() || nCommandId == nPropertiesCommand)
        return;
    CRTruss* pFirst = m_pPair->pGetFirst();
    for (INT_PTR i = selection.GetSize() - 1; i >= 0; --i)
    {
        if (selection.GetAt(i) != this)
            continue;
        bool bFirstSelected = false;
        for (INT_PTR j = 0; j < selection.GetSize(); ++j)
            bFirstSelected = bFirstSelected || selection.GetAt(j) == pFirst;
        if (bFirstSelected || pFirst == nullptr)
            selection.RemoveAt(i);
        else
            selection.SetAt(i, pFirst);
    }
}
