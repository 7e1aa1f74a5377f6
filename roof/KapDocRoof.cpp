// The document's roof planes: made on first use and owned by the document.
#include "app/KapDoc.h"

#include "roof/RRoofPlane.h"

void CKapDoc::CRRoofPlanesDeleter::operator()(CRRoofPlaneAr* p) const
{
    for (INT_PTR i = 0; i < p->GetSize(); ++i)
        delete p->GetAt(i);
    delete p;
}

CRRoofPlaneAr* CKapDoc::pGetRoofPlaneAr()
{
    if (!m_pRoofPlanes)
        m_pRoofPlanes.reset(new CRRoofPlaneAr);
    return m_pRoofPlanes.get();
}
