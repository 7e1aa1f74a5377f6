// Measure points: the points of a dimension line bound to the objects they
// were taken from through persistent references, so that the dimension
// follows the objects. An end point has one reference, a middle point the
// two ends of a segment, an intersection point the ends of two segments.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxObject.h"

class CArchive;
class CKapDoc;
class CObArray;
class CRID;
class CRMeasObj;
class CRObject;
class CRPointBuffer;

class CRMPoint : public CObject
{
    DECLARE_SERIAL(CRMPoint)
public:
    CRMPoint() = default;
    ~CRMPoint() override;
    CRMPoint(const CRMPoint&) = delete;
    CRMPoint& operator=(const CRMPoint&) = delete;

    // The references in order, each as its 16-bit type number and its own
    // fields; the owner stores the point's type number in front.
    void Serialize(CArchive& ar) override;

    virtual bool bIsValid() { return false; }
    // Whether the point may be written in a file of the given format.
    virtual bool bIsStorable(int nFormat);
    // The point in the coordinates of the drawing shown; left unchanged
    // while a reference it needs is missing.
    virtual void vGetPnt(CGPoint& ptResult);
    // A slot kept free in every kind of point.
    virtual double dReserved8() { return 0.0; }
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
    // Traces the referenced objects and the references, once all are there.
    virtual void vDebugPrint() {}
    // Whether the point lies on building-model objects only.
    virtual bool bIsModelPoint() { return false; }

    // Where one reference lies in the drawing shown; (0, 0, 0) without one.
    static CGPoint GetRefPnt(CRID* pRef);
    // On which of the three side lines of the referenced truss the point
    // lies; the side is untouched when the first reference is no truss
    // reference or no side matches.
    bool bGetTrussSide(int& nSide);

protected:
    // The references this kind holds; the point owns them.
    explicit CRMPoint(int nRefs) : m_nRefs(nRefs) {}
    void vTakeRef(int nSlot, CRID* pRef);
    bool bAllRefsValid() const;
    bool bAllRefsPresent() const;
    void vCloneRefsInto(CRMPoint& copy) const;
    // The slots rebuilt on the objects of the source's references.
    void vCopyRefsFrom(const CRMPoint& src);

    int m_nRefs = 1;
    CRID* m_apRef[4] = {};
};

// False when a reference is missing or invalid, or an arc reference goes
// into a format older than 321 that knew none; true for an empty list.
bool bRefsStorable(int nFormat, CRID* const* apRefs, int nRefs);
// True and the member level (0 and 2 the faces, 1 the centre) when the
// point lies on a side line of the truss its first reference names.
bool nGetMPointLevel(CRMPoint* pPoint, int& nLevel);
// From the last element on, deletes and removes every measure point that
// an earlier one has at the same plan position within 0.5.
void vRemoveDuplicateMPoints(CObArray& aPoints);
// A new reference to the object at the point, registered with it; none
// without an object or when the object gives none.
CRID* pNewIDAt(CRObject* pObject, const CGPoint& p);
// A new reference on the object of the source at the source's point.
CRID* pCopyID(CRID* pSource);
// The empty reference of a stored type number, in a file of the document's
// format; none for a number that names no reference kind.
CRID* pNewIDOfType(int nType, CKapDoc* pDoc);
// One reference as its type number (0 for none or an unlisted kind) and,
// when that is not 0, its fields; reading registers what it read.
void vSerializeIDOfType(CArchive& ar, CRID*& pRef);

class CRMPointEnd : public CRMPoint
{
    DECLARE_SERIAL(CRMPointEnd)
public:
    explicit CRMPointEnd(CRID* pRef = nullptr);
    // The first snapped object at the snapped point.
    explicit CRMPointEnd(const CRPointBuffer& snap);
    CRMPointEnd(const CRMPointEnd& src);
    bool bIsValid() override { return bAllRefsValid(); }
    bool bIsStorable(int nFormat) override;
    CRMPoint* pClone() override;
    void vDebugPrint() override;
    bool bIsModelPoint() override;
};

class CRMPointMiddle : public CRMPoint
{
    DECLARE_SERIAL(CRMPointMiddle)
public:
    CRMPointMiddle(CRID* pStart = nullptr, CRID* pEnd = nullptr);
    // The two ends of the segment the snap was taken on.
    explicit CRMPointMiddle(const CRPointBuffer& snap);
    CRMPointMiddle(const CRMPointMiddle& src);
    bool bIsValid() override { return bAllRefsValid(); }
    bool bIsStorable(int nFormat) override;
    void vGetPnt(CGPoint& ptResult) override;
    CRID* pGetRef(int nIndex) override;
    CRMPoint* pClone() override;
    void vDebugPrint() override;
    bool bIsModelPoint() override;
};

class CRMPointInter : public CRMPoint
{
    DECLARE_SERIAL(CRMPointInter)
public:
    CRMPointInter(CRID* pStart1 = nullptr, CRID* pEnd1 = nullptr, CRID* pStart2 = nullptr, CRID* pEnd2 = nullptr);
    // The ends of the two segments the intersection snap was taken on.
    explicit CRMPointInter(const CRPointBuffer& snap);
    CRMPointInter(const CRMPointInter& src);
    // Valid only while the two segments meet within both of them.
    bool bIsValid() override;
    bool bIsStorable(int nFormat) override;
    // Where the two lines cross, within the segments or not.
    void vGetPnt(CGPoint& ptResult) override;
    CRID* pGetRef(int nIndex) override;
    CRMPoint* pClone() override;
    // The chain of references is remapped up to the first missing one.
    void vRemap(CObArray& aOld, CObArray& aNew) override;
    void vDebugPrint() override;
};
