/*
 * Links a reference and its object from both sides. The rectangle reference's constructors,
 * vSerializeAndRegister and vRemap enter the reference in the object's list, and the destructor
 * takes it out again. The object empties the pointer when it is destroyed, which is why the
 * pointer is tested before each use.
 */
#include "core/RID.h"

#include "core/RMeasObj.h"
#include "platform/afx/AfxArchive.h"

IMPLEMENT_SERIAL(CRIDRectangle, CObject, 1)

CRID::~CRID()
{
    if (m_pObject != nullptr)
        m_pObject->vRemoveRef(this);
}

CRID* CRID::pClone() { return nullptr; }

// aOld and aNew run in parallel: an object at index 2 of aOld is replaced by the entry at index 2
// of aNew. An object not found in aOld leaves the reference empty.
void CRID::vRemap(CObArray& aOld, CObArray& aNew)
{
    const int i = iFindInArray(aOld, m_pObject);
    if (m_pObject != nullptr)
        m_pObject->vRemoveRef(this);
    if (i < 0)
    {
        m_pObject = nullptr;
        return;
    }
    m_pObject = static_cast<CRMeasObj*>(aNew.GetAt(i));
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

void CRID::vDebugPrint() {}
void CRID::vReverse() {}

void CRID::vSerializeAndRegister(CArchive& ar)
{
    Serialize(ar);
    if (!ar.IsStoring() && m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

void CRID::vSerializeCommon(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteObject(m_pObject);
        ar << (int)m_nPart;
    }
    else
    {
        ReadMeasObj(ar, m_pObject);
        ar >> m_nPart;
    }
}

CRIDRectangle::CRIDRectangle(CRMeasObj* pObject, int nPart) : CRID(pObject, nPart)
{
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

CRIDRectangle::CRIDRectangle(const CRIDRectangle& src) : CRID(src.m_pObject, src.m_nPart)
{
    if (m_pObject != nullptr)
        m_pObject->vAddRef(this);
}

// ptResult keeps the caller's value when the object is null or no rectangle.
CGPoint& CRIDRectangle::GetPnt(CGPoint& ptResult)
{
    if (auto* pRect = dynamic_cast<CRRectangleBase*>(m_pObject))
        ptResult = pRect->GetCornerPnt(m_nPart);
    return ptResult;
}
