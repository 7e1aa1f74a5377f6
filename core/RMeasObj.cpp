/*
 * Maintains the list of references pointing at an object, which CRID fills and empties through
 * vAddRef and vRemoveRef.
 */
#include "core/RMeasObj.h"

#include "core/RID.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"

IMPLEMENT_SERIAL(CRMeasObj, CObject, 1)

const double g_dObjectSizeUnit = 1000.0;

// The reference list is not copied: those references still point at src, so the copy starts with
// none.
CRMeasObj::CRMeasObj(const CRMeasObj& src) : CRObject(src) {}

// Uses vSetObject, which leaves m_aRefs alone, so the list does not shrink during the loop.
CRMeasObj::~CRMeasObj()
{
    // The references outlive us with an empty object; their holders test bIsValid.
    for (INT_PTR i = 0; i < m_aRefs.GetSize(); ++i)
        if (CRID* pRef = pGetRef((int)i))
            pRef->vSetObject(nullptr);
    m_aRefs.RemoveAll();
}

CRID* CRMeasObj::pGetID(const CGPoint&) { return nullptr; }
bool CRMeasObj::bGetSegmentAt(const CGPoint&, CGLine&) { return false; }
bool CRMeasObj::bHasSize() { return false; }
bool CRMeasObj::bIsModelObject() { return false; }

void CRMeasObj::vAddRef(CRID* pRef)
{
    if (pRef != nullptr)
        bAddUnique(m_aRefs, pRef);
}

// A reference that is not listed is ignored.
void CRMeasObj::vRemoveRef(CRID* pRef)
{
    const int i = iFindInArray(m_aRefs, pRef);
    if (i >= 0)
        m_aRefs.RemoveAt(i);
}

// i must lie between 0 and nGetRefCount() - 1.
CRID* CRMeasObj::pGetRef(int i) const
{
    return static_cast<CRID*>(m_aRefs.GetAt(i));
}

void ReadMeasObj(CArchive& ar, CRMeasObj*& pResult)
{
    pResult = static_cast<CRMeasObj*>(ar.ReadObject(RUNTIME_CLASS(CRMeasObj)));
    // A reference never owns what it measures; a list must.
    ar.KvNoteHeldByReference(pResult);
}
