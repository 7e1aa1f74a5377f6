// Persistent references to one object, and mostly to one point or part of it.
// Each referable class has its own kind; all register with their object.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxObject.h"

class CObArray;
class CRMeasObj;
class CRRectangleBase;

class CRID : public CObject
{
public:
    ~CRID() override;

    virtual CGPoint& GetPnt(CGPoint& ptResult) = 0;
    // One rule serves every kind; only the line reference (which traces its
    // answer) and the cassette reference (which also needs its point) differ.
    virtual bool bIsValid() { return m_pObject != nullptr; }
    virtual CRID* pClone();
    virtual void vRemap(CObArray& aOld, CObArray& aNew);
    virtual void vDebugPrint();
    virtual void vReverse();

    void vSetObject(CRMeasObj* pObject) { m_pObject = pObject; }
    CRMeasObj* pGetObject() const { return m_pObject; }
    int nGetPart() const { return m_nPart; }
    // Serialize, then on loading register with the object read.
    void vSerializeAndRegister(CArchive& ar);

protected:
    CRID() = default;
    CRID(CRMeasObj* pObject, int nPart) : m_pObject(pObject), m_nPart(nPart) {}
    // The common stored form: the object through the object writer, then the
    // part as 32 bits. Loading does not register.
    void vSerializeCommon(CArchive& ar);

    CRMeasObj* m_pObject = nullptr;
    int m_nPart = 0;
};

// Rectangles answer their corners to their references.
class CRRectangleBase
{
public:
    virtual ~CRRectangleBase() = default;
    virtual CGPoint GetCornerPnt(int nCorner) = 0;
};

class CRIDRectangle : public CRID
{
    DECLARE_SERIAL(CRIDRectangle)
public:
    CRIDRectangle() = default;
    CRIDRectangle(CRMeasObj* pObject, int nPart);
    CRIDRectangle(const CRIDRectangle& src);

    CGPoint& GetPnt(CGPoint& ptResult) override;
    CRID* pClone() override { return new CRIDRectangle(*this); }
    void Serialize(CArchive& ar) override { vSerializeCommon(ar); }
};
