// The document's cassette records: the template cassette, the default sheet
// settings, the view settings and the links of cassettes to decking areas.
#include "app/KapDoc.h"

#include "floor/RCassette.h"
#include "floor/RCassetteViewSettings.h"
#include "floor/RDeckingBoundary.h"
#include "platform/afx/AfxArchive.h"
#include "views/CassettePaperSpaceSettings.h"

void CKapDoc::CRCassetteDeleter::operator()(CRCassette* p) const { delete p; }
void CKapDoc::CRCassetteDeleter::operator()(CCassettePaperSpaceSettings* p) const { delete p; }
void CKapDoc::CRCassetteDeleter::operator()(CRCassetteViewSettings* p) const { delete p; }

CRCassette* CKapDoc::pGetDefaultCassette()
{
    if (m_pCassetteTemplate == nullptr)
        m_pCassetteTemplate.reset(new CRCassette);
    return m_pCassetteTemplate.get();
}

CCassettePaperSpaceSettings* CKapDoc::pGetCassettePaperSpaceSettings()
{
    if (m_pCassettePaperSpaceSettings == nullptr)
        m_pCassettePaperSpaceSettings.reset(new CCassettePaperSpaceSettings);
    return m_pCassettePaperSpaceSettings.get();
}

CRCassetteViewSettings* CKapDoc::pGetCassetteViewSettings()
{
    if (m_pCassetteViewSettings == nullptr)
        m_pCassetteViewSettings.reset(new CRCassetteViewSettings);
    return m_pCassetteViewSettings.get();
}

void CKapDoc::vSerializeCassetteBoundaries(CArchive& ar)
{
    const bool bStoring = ar.IsStoring();
    CRObAr* pBoundaries = pGetDeckingBoundaryAr();
    for (INT_PTR i = 0; i < m_aCassettes.GetSize(); ++i)
    {
        auto* pCassette = dynamic_cast<CRCassette*>(m_aCassettes.GetAt(i));
        if (pCassette == nullptr)
            continue;
        if (m_nFormatVersion < 530)
        {
            if (!bStoring)
                pCassette->m_pDecking = nullptr;
            continue;
        }
        if (bStoring)
        {
            ar << int(iFindInArray(*pBoundaries, pCassette->pGetDecking()));
            continue;
        }
        int nIndex = -1;
        ar >> nIndex;
        CRDeckingBoundary* pBoundary = nullptr;
        if (nIndex >= 0 && nIndex < pBoundaries->GetSize())
            pBoundary = dynamic_cast<CRDeckingBoundary*>(pBoundaries->GetAt(nIndex));
        // A freshly read cassette has no link yet, so nothing is deleted.
        pCassette->m_pDecking = nullptr;
        pCassette->vSetDecking(pBoundary);
    }
}
