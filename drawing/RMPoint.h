// Measure points: the points of a dimension line bound to the objects they
// were taken from through persistent references, so that the dimension
// follows the objects. An end point has one reference, a middle point the
// two ends of a segment, an intersection point the ends of two segments.
#pragma once

#include "platform/afx/AfxObject.h"

class CObArray;
class CRID;

class CRMPoint : public CObject
{
    DECLARE_DYNAMIC(CRMPoint)
public:
    CRMPoint() = default;
    ~CRMPoint() override;
    CRMPoint(const CRMPoint&) = delete;
    CRMPoint& operator=(const CRMPoint&) = delete;

    virtual bool bIsValid() { return false; }
    // The reference with the 1-based index; the plain point answers its
    // first reference for any index.
    virtual CRID* pGetRef(int nIndex);
    // Whether the object of any present reference is in the array.
    virtual bool bRefersToAny(const CObArray& aObjects);
    virtual CRMPoint* pClone() { return nullptr; }
    // Points every reference at the object in the new array that stands
    // where its object stands in the old one.
    virtual void vRemap(CObArray& aOld, CObArray& aNew);
    virtual void vRegisterRefs();

protected:
    // The references this kind holds; the point owns them.
    explicit CRMPoint(int nRefs) : m_nRefs(nRefs) {}
    void vTakeRef(int nSlot, CRID* pRef);
    bool bAllRefsValid() const;
    void vCloneRefsInto(CRMPoint& copy) const;

    int m_nRefs = 1;
    CRID* m_apRef[4] = {};
};

class CRMPointEnd : public CRMPoint
{
    DECLARE_DYNAMIC(CRMPointEnd)
public:
    explicit CRMPointEnd(CRID* pRef = nullptr);
    bool bIsValid() override { return bAllRefsValid(); }
    CRMPoint* pClone() override;
};

class CRMPointMiddle : public CRMPoint
{
    DECLARE_DYNAMIC(CRMPointMiddle)
public:
    CRMPointMiddle(CRID* pStart = nullptr, CRID* pEnd = nullptr);
    bool bIsValid() override { return bAllRefsValid(); }
    CRID* pGetRef(int nIndex) override;
    CRMPoint* pClone() override;
};

class CRMPointInter : public CRMPoint
{
    DECLARE_DYNAMIC(CRMPointInter)
public:
    CRMPointInter(CRID* pStart1 = nullptr, CRID* pEnd1 = nullptr, CRID* pStart2 = nullptr, CRID* pEnd2 = nullptr);
    // Valid only while the two segments meet within both of them.
    bool bIsValid() override;
    CRID* pGetRef(int nIndex) override;
    CRMPoint* pClone() override;
    // The chain of references is remapped up to the first missing one.
    void vRemap(CObArray& aOld, CObArray& aNew) override;
};
