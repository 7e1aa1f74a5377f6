// The selection: an object array whose operations act on every selected
// object at once, and the selection of single object points.
#pragma once

#include <memory>

#include "core/GPoint.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "platform/afx/AfxTempl.h"

class CDC;
class CRDrawContext;

class CRSelAr : public CRObAr
{
    DECLARE_SERIAL(CRSelAr)
public:
    CRSelAr();
    ~CRSelAr() override;

    virtual CRObject* pGetAt(INT_PTR i);
    virtual CRObject* pGetObject(INT_PTR i);
    virtual void vDeselectAll();
    virtual void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass);
    virtual bool bSameType();
    virtual bool bAllMarked();
    virtual bool bAllBoundary();
    virtual void vMove(double dx, double dy);
    virtual void vMovePolar(double dAngle, double dDist);
    virtual void vRotate(const CGPoint& ptCentre, double dAngle);
    virtual void vClear();
    virtual void vRemoveAt(INT_PTR i);
    virtual void vFilterForCommand(UINT nCommandId);

    void vSelectWithParents(CRObject* pObject, CObArray& aChanged);
    void vDeselectWithParents(CRObject* pObject, CObArray& aChanged);
    void vDeselectAt(INT_PTR i, CObArray& aChanged);
    // Imported drawings move the groups of theirs that were moved.
    void vMoveImported(double dx, double dy);

    // Takes out every place the object holds, the others keeping their
    // order: what deleting an object asks of the selection.
    void vRemoveObject(const CObject* pObject);

    // Selected only because a selected object belongs to them; not stored.
    CRObAr m_aAutoParents;

private:
    struct SPlaces;
    std::unique_ptr<SPlaces> m_pPlaces;
};

class CRSelPnt : public CRObject
{
public:
    CRSelPnt(CRObject* pObject, int nPnt) : m_pObject(pObject), m_nPnt(nPnt) {}

    CRObject* m_pObject;
    int m_nPnt;
};

// Owns its point records.
class CRSelPntAr : public CRSelAr
{
    DECLARE_SERIAL(CRSelPntAr)
public:
    CRSelPntAr() = default;
    ~CRSelPntAr() override;

    CRSelPnt* pGetRecord(INT_PTR i) const { return static_cast<CRSelPnt*>(GetAt(i)); }

    CRObject* pGetAt(INT_PTR i) override;
    CRObject* pGetObject(INT_PTR i) override;
    void vDeselectAll() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vClear() override;
    void vRemoveAt(INT_PTR i) override;
    void vFilterForCommand(UINT nCommandId) override;
};

// The drawing list of the document; its stored form leaves out the kinds
// that the written format does not know yet.
class CRDrawingObList : public CTypedPtrList<CObList, CRObject*>
{
public:
    void Serialize(CArchive& ar) override;
};

// An imported drawing of the active document that holds the group object
// moves its group of that name; false when no imported drawing holds it.
// The imported drawings register how.
using PFN_MOVE_IMPORTED_GROUP = bool (*)(CRObject* pGroup, double dx, double dy);
void vSetMoveImportedGroupHook(PFN_MOVE_IMPORTED_GROUP pfn);

// Toggles the selection of point nPnt of an object.
void vAddSelPnt(CRSelPntAr& aPoints, CRObject* pObject, int nPnt);
// A two-ended object's ends as the active document's selected points: 0 the
// start, 1 the end. The nearer end wins; on a tie the end.
void vSelectEndsInRect(CRObject* pObject, const CGPoint& ptStart, const CGPoint& ptEnd, const CGRect& rc);
void vSelectNearerEnd(CRObject* pObject, const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& p);

// Set while the selection redraws itself unhighlighted; texts and braces
// draw differently then.
bool bIsDeselecting();

WORD nGetTypeAt(CRSelAr& a, INT_PTR i);
// Construction lines, space lines and construction circles form one group.
WORD nMenuType(WORD nType);
WORD nMenuTypeAt(CRSelAr& a, INT_PTR i);
void vGetObjectsOfType(CRSelAr& a, int nFilter, CObArray& aResult);
void pSplitOffType(CRSelAr& a, int nFilter, CRSelAr*& pResult);
void vGetObjectsOfClass(CRSelAr& a, const CRuntimeClass* pClass, CObArray& aResult);
int nCountType(CRSelAr& a, WORD nType);
int nCountClass(CRSelAr& a, const CRuntimeClass* pClass);

// The format from which a kind is written to the drawing list; 0 for always.
int nMinFormatForType(WORD nType);
