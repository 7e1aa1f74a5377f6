// The document's decking: the templates of new decking areas and sheets, the
// record of the sheets' marks, and the model update of the sheets.
#include "app/KapDoc.h"

#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingComponentNames.h"
#include "platform/afx/AfxArchive.h"

namespace kvdocdecking
{
constexpr short nDefaultsFormat = 501;
constexpr short nNamesFormat = 507;
} // namespace kvdocdecking

// The deleters stand where the three classes are fully declared, because deleting through an
// incomplete type would not run the destructor properly.
void CKapDoc::CRDeckingDeleter::operator()(CRDeckingBoundary* p) const { delete p; }
void CKapDoc::CRDeckingDeleter::operator()(CRDeckingComponent* p) const { delete p; }
void CKapDoc::CRDeckingDeleter::operator()(CRComponentNames* p) const { delete p; }

// Created at the first call and owned by the document from then on; callers borrow the pointer and
// must not delete it.
CRDeckingBoundary* CKapDoc::pGetDefaultDeckingBoundary()
{
    if (m_pDeckingBoundaryTemplate == nullptr)
        m_pDeckingBoundaryTemplate.reset(new CRDeckingBoundary);
    return m_pDeckingBoundaryTemplate.get();
}

CRDeckingComponent* CKapDoc::pGetDefaultDeckingComponent()
{
    if (m_pDeckingComponentTemplate == nullptr)
        m_pDeckingComponentTemplate.reset(new CRDeckingComponent);
    return m_pDeckingComponentTemplate.get();
}

CRComponentNames* CKapDoc::pGetComponentNames()
{
    if (m_pComponentNames == nullptr)
        m_pComponentNames.reset(new CRComponentNames);
    return m_pComponentNames.get();
}

void CKapDoc::vRenameDeckingComponents(const std::map<CString, CString>& mapOldToNew)
{
    for (INT_PTR i = 0; i < m_aDeckingComponents.GetSize(); ++i)
    {
        auto* pSheet = dynamic_cast<CRDeckingComponent*>(m_aDeckingComponents.GetAt(i));
        if (pSheet == nullptr || pSheet->m_strName.IsEmpty())
            continue;
        // Each sheet is looked up once, by the name it had before, so a swap works: with A to B
        // and B to A, a sheet named A ends as B.
        if (auto it = mapOldToNew.find(pSheet->m_strName); it != mapOldToNew.end())
            pSheet->m_strName = it->second;
    }
}

void CKapDoc::vSerializeDeckingDefaults(CArchive& ar)
{
    // The format number alone tells which blocks the archive holds, so the tests and the order of
    // the calls are the file layout. Format 503, for example, has the two templates but no names.
    // The getters create what is missing, which gives reading an object to fill and writing one to
    // store.
    if (m_nFormatVersion >= kvdocdecking::nDefaultsFormat)
    {
        pGetDefaultDeckingComponent()->Serialize(ar);
        pGetDefaultDeckingBoundary()->Serialize(ar);
    }
    if (m_nFormatVersion >= kvdocdecking::nNamesFormat)
        pGetComponentNames()->Serialize(ar);
}

void CKapDoc::vUpdateDeckingComponents()
{
    for (INT_PTR i = 0; i < m_aDeckingComponents.GetSize(); ++i)
    {
        auto* pObject = dynamic_cast<CRObject*>(m_aDeckingComponents.GetAt(i));
        if (pObject == nullptr)
            continue;
        pObject->vUpdate();
        // The edges are looked for after the sheet's own update, so the search works on its new
        // state.
        if (auto* pSheet = dynamic_cast<CRDeckingComponent*>(pObject))
            pSheet->vFindUnsupportedEdges();
    }
}
