// Objects that other objects can refer to: they keep the list of the
// references that point at them, so the references can be emptied when the
// object goes and re-pointed when a set of objects is copied.
#pragma once

#include "core/RObAr.h"
#include "core/RObject.h"

class CRID;

// Holds references it does not own.
class CRIDAr : public CRObAr
{
public:
    CRIDAr() = default;
};

// Oversized objects are measured against multiples of this unit.
extern const double g_dObjectSizeUnit;

class CRMeasObj : public CRObject
{
    DECLARE_SERIAL(CRMeasObj)
public:
    CRMeasObj() = default;
    CRMeasObj(const CRMeasObj& src);
    ~CRMeasObj() override;

    virtual CRID* pGetID(const CGPoint& p);
    virtual bool bGetSegmentAt(const CGPoint& p, CGLine& result);
    virtual bool bHasSize();
    virtual bool bIsModelObject();

    void vAddRef(CRID* pRef);
    void vRemoveRef(CRID* pRef);
    int nGetRefCount() const { return (int)m_aRefs.GetSize(); }
    CRID* pGetRef(int i) const;

    CRIDAr m_aRefs;
};

// Reads an object pointer that must be a measurable object; another class
// raises the archive exception.
void ReadMeasObj(CArchive& ar, CRMeasObj*& pResult);
