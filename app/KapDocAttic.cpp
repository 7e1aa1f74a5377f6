// The document's cached attic room.
#include "app/KapDoc.h"

#include "roofgen/RAutoSurfaces.h"

CRAtticRoomspace* CKapDoc::pGetAtticRoomSpace()
{
    if (m_pAtticRoomspace == nullptr)
        m_pAtticRoomspace = new CRAtticRoomspace(this);
    return m_pAtticRoomspace;
}

void CKapDoc::vDropAtticRoomspace()
{
    delete m_pAtticRoomspace;
    m_pAtticRoomspace = nullptr;
}
