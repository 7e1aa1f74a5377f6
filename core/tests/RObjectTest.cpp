/*
 * Checks what drawing objects share through their base class: copying, visibility by level, text
 * angle, deletion, properties and the outline cache, and which kinds may be edited or moved
 * freely. Several tests run a table of cases, with small subclasses where an object's own answer
 * or its destruction must be seen. Deletion is also tested against a random model: the objects
 * being deleted alter the document's selection and an expected list in step, and compare the two
 * at each stage. The view mask and outline hooks are set through free functions and outlast a
 * test, so a test that installs one also takes it out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "core/R3DDrawingObject.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "drawing/RAtticRoomArea.h"
#include "drawing/REllipse.h"
#include "drawing/RGroupObject.h"
#include "drawing/RHelpLine.h"
#include "drawing/RImageRect.h"
#include "drawing/RLine.h"
#include "drawing/RModuleLine.h"
#include "drawing/RPolygon.h"
#include "drawing/RRectangle.h"
#include "drawing/RRoofSection.h"
#include "drawing/RShowMode.h"
#include "drawing/RText.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RLoadArea.h"
#include "platform/winrt/Json.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "views/RDrawContext.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"

namespace
{
// A plain object whose angle the test chooses. Where the angle does not matter it stands for any
// object with the base's behaviour.
class CAngled : public CRObject
{
public:
    explicit CAngled(double dAngle = 0.0) : m_dAngle(dAngle) {}
    double dGetAngle() override { return m_dAngle; }
    double m_dAngle;
};

// Counts its removals, so deletion through the document can be seen.
class CCounted : public CRObject
{
public:
    // Both references are bound to the test's locals, which must outlive the object, as the
    // destructor still writes through one of them.
    explicit CCounted(int& nRemoved, bool& bDeleted) : m_nRemoved(nRemoved), m_bDeleted(bDeleted) {}
    ~CCounted() override { m_bDeleted = true; }
    // Counting is all it does: the object does not take itself out of the selection, so its
    // disappearance from there has to come from vDelete.
    void vRemove(CKapDoc*) override { ++m_nRemoved; }
    int& m_nRemoved;
    bool& m_bDeleted;
};
} // namespace

TEST(RObject, DefaultsAndCopies)
{
    CAngled source;
    EXPECT_EQ(source.nGetLayer(), 0);
    EXPECT_EQ(source.m_bMarked, 0);
    EXPECT_EQ(source.nGetViewMask(), 3);

    source.vSetLayer(5);
    source.vSetViewMask(4);
    source.m_bMarked = 1;
    source.m_aMarkedPnts.Add(CGPoint(1, 2));
    // The copy constructor has to carry the base's state too: layer, mask, mark and the array of
    // marked points.
    CAngled copy(source);
    EXPECT_EQ(copy.nGetLayer(), 5);
    EXPECT_EQ(copy.nGetViewMask(), 4);
    EXPECT_EQ(copy.m_bMarked, 1);
    EXPECT_EQ(copy.m_aMarkedPnts.GetSize(), 1);

    CAngled target;
    target.vCopy(&source);
    EXPECT_EQ(target.nGetLayer(), 5);
    EXPECT_EQ(target.nGetViewMask(), 4);
    // A layer that differs from the source's shows whether the next two calls change anything.
    // Copying from null or from the object itself must leave it alone; a copy that emptied the
    // point array before reading it would lose the marked point on the self-copy.
    target.vSetLayer(9);
    target.vCopy(nullptr);
    target.vCopy(&target);
    EXPECT_EQ(target.nGetLayer(), 9);
    EXPECT_EQ(target.m_aMarkedPnts.GetSize(), 1);
}

TEST(RObject, VisibilityByLevelAndMask)
{
    struct Case { int nMask; short nLevel; int bCollarAtRafter; bool bVisible; };
    // Bit 1 shows an object at the rafter level, 2 at the ceiling level and 4 at the collar level.
    // Mask 4 also shows at the rafter level once the collar flag is on, but that flag does not
    // help mask 2 there. The view of all levels ignores the mask, so even 0 is visible, while a
    // level outside the known ones, 3 or -1, hides even mask 7.
    const Case aCases[] = {
        {3, LEVEL_ALL, 0, true}, {3, LEVEL_CEILING, 0, true}, {3, LEVEL_RAFTER, 0, true},
        {3, LEVEL_COLLAR, 0, false},
        {4, LEVEL_RAFTER, 0, false}, {4, LEVEL_RAFTER, 1, true}, {4, LEVEL_COLLAR, 0, true},
        {2, LEVEL_RAFTER, 1, false}, {1, LEVEL_CEILING, 0, false},
        // A plain object with the follow-members bit alone shows only in all levels.
        {8, LEVEL_ALL, 0, true}, {8, LEVEL_CEILING, 0, false}, {8, LEVEL_RAFTER, 1, false},
        {8, LEVEL_COLLAR, 0, false},
        {0, LEVEL_ALL, 0, true}, {7, 3, 0, false}, {7, -1, 0, false},
    };
    for (const Case& c : aCases)
    {
        CAngled object;
        object.vSetViewMask(c.nMask);
        EXPECT_EQ(object.bVisibleIn(c.nLevel, c.bCollarAtRafter), c.bVisible)
            << "mask " << c.nMask << " level " << c.nLevel << " flag " << c.bCollarAtRafter;

        // The same answer through a draw context's display flags.
        CRShowMode show;
        // The flags and the context are made anew for each case, so no level or collar flag
        // carries over from the case before.
        show.vSetFlag(SHOW_LEVEL_VIEW, c.nLevel);
        show.vSetFlag(SHOW_COLLAR_AT_RAFTER, (short)c.bCollarAtRafter);
        CRDrawContext context(nullptr, nullptr, &show);
        EXPECT_EQ(object.bVisibleInDC(&context), c.bVisible) << "context, mask " << c.nMask;
    }
    CAngled object;
    // Without a context there are no flags to read, and the answer is not visible.
    EXPECT_FALSE(object.bVisibleInDC(nullptr));
}

TEST(RObject, GroupMarksFollowTheirMembersMasks)
{
    // Stands in for the group mark's answer: members masks 1 and 2 differ,
    // so it uses the mask it is handed; members all 4 give 4.
    static int s_nCommonMask = 0;
    // The lambda captures nothing, so the mask it answers with has to live in a static. Returning
    // false leaves nMask as it was handed in.
    vSetMemberViewMaskHook([](CRObject*, int& nMask) {
        if (s_nCommonMask == 0)
            return false;
        nMask = s_nCommonMask;
        return true;
    });
    CAngled mark;
    // Bit 8 makes the mark follow its members, and bit 2 is its own mask for the ceiling level.
    // With no common mask the 2 decides, so it shows at the ceiling level and not at the collar
    // level.
    mark.vSetViewMask(8 | 2);
    s_nCommonMask = 0;
    EXPECT_TRUE(mark.bVisibleIn(LEVEL_CEILING, 0));
    EXPECT_FALSE(mark.bVisibleIn(LEVEL_COLLAR, 0));
    // Now the members' 4 replaces the mark's own 2, and the two answers swap.
    s_nCommonMask = 4;
    EXPECT_TRUE(mark.bVisibleIn(LEVEL_COLLAR, 0));
    EXPECT_FALSE(mark.bVisibleIn(LEVEL_CEILING, 0));
    // Without the follow bit the object's own mask counts.
    mark.vSetViewMask(2);
    EXPECT_TRUE(mark.bVisibleIn(LEVEL_CEILING, 0));
    // The static still holds 4, so a hook left in place would go on answering for objects with bit
    // 8 in later tests.
    vSetMemberViewMaskHook(nullptr);
}

TEST(RObject, ViewMaskForLevel)
{
    struct Case { int nLevel; int nMask; };
    // Level and mask numbers are not the same: level 1 gives mask 2 and level 2 gives mask 1,
    // while 4 stays 4. Level 0 sets all three bits, and an unknown level sets none.
    const Case aCases[] = {{0, 7}, {1, 2}, {2, 1}, {4, 4}, {3, 0}, {-1, 0}};
    for (const Case& c : aCases)
    {
        CAngled object;
        object.vSetViewMaskForLevel(c.nLevel);
        EXPECT_EQ(object.nGetViewMask(), c.nMask) << c.nLevel;
    }
    CAngled hidden;
    hidden.vSetViewMaskForLevel(3);
    // Mask 0 does not hide an object altogether: it still shows in the view of all levels, though
    // at no single level, even with the collar flag on.
    EXPECT_TRUE(hidden.bVisibleIn(LEVEL_ALL, 0));
    for (short nLevel : {1, 2, 4})
        EXPECT_FALSE(hidden.bVisibleIn(nLevel, 1)) << nLevel;
}

TEST(RObject, TextAngles)
{
    struct Case { double dAngle; double dText; };
    // The text stands a quarter turn from the object, to one side or the other, brought into one
    // turn: 100 - 90 = 10 and 45 + 90 = 135, while -30 - 90 = -120 becomes 240. Whole turns make
    // no difference, so 180, 540 and -180 all give 90.
    const Case aCases[] = {{0, 90}, {90, 0}, {180, 90}, {-30, 240}, {100, 10}, {200, 110},
                           {45, 135}, {135, 225}, {540, 90}, {-180, 90}};
    for (const Case& c : aCases)
    {
        CAngled object(c.dAngle);
        EXPECT_NEAR(object.dGetTextAngle(), c.dText, 1e-9) << c.dAngle;
    }
}

TEST(RObject, ProjectionOntoSegment)
{
    struct Case { CGPoint p, a, b; bool bResult; };
    // A point counts when its foot on the line through a and b lies between them, ends included,
    // whichever end comes first. On the diagonal, (3, 5) has its foot at (4, 4) and is in; (-3, 2)
    // has it at (-0.5, -0.5) and is out.
    const Case aCases[] = {
        {{0, 0}, {0, 0}, {10, 0}, true}, {{10, 0}, {0, 0}, {10, 0}, true},
        {{5, 7}, {0, 0}, {10, 0}, true}, {{11, 0}, {0, 0}, {10, 0}, false},
        {{-1, 3}, {0, 0}, {10, 0}, false},
        {{3, 5}, {0, 0}, {10, 10}, true}, {{-3, 2}, {0, 0}, {10, 10}, false},
        {{5, 5}, {10, 0}, {0, 0}, true}, {{12, 0}, {10, 0}, {0, 0}, false},
        // Equal ends: no rotation, x compared with the ends.
        {{2, 9}, {2, 0}, {2, 0}, true}, {{3, 0}, {2, 0}, {2, 0}, false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(bProjectsOntoSegment(c.p, c.a, c.b), c.bResult) << c.p.x << "," << c.p.y;
}

TEST(RObject, DeleteLeavesTheSelectionAndTheDocument)
{
    CKapDoc doc;
    int nRemoved = 0;
    bool bDeleted = false;
    // Made with new because vDelete destroys the object.
    CCounted* pObject = new CCounted(nRemoved, bDeleted);
    CAngled other;
    CRSelAr* pSelection = doc.pGetSelection();
    // Selected twice with another object between, so removing just the first place, or skipping an
    // entry after a removal, would show.
    pSelection->Add(pObject);
    pSelection->Add(&other);
    pSelection->Add(pObject);
    pObject->vDelete(&doc);
    EXPECT_TRUE(bDeleted);
    // Two places in the selection still mean one call of vRemove.
    EXPECT_EQ(nRemoved, 1);
    ASSERT_EQ(pSelection->GetSize(), 1);
    EXPECT_EQ(pSelection->GetAt(0), &other);

    // Without a document nothing happens.
    CCounted kept(nRemoved, bDeleted);
    // The first object's destructor left the flag true. The kept object sets it again when it
    // leaves scope, after the checks.
    bDeleted = false;
    kept.vDelete(nullptr);
    EXPECT_FALSE(bDeleted);
    EXPECT_EQ(nRemoved, 1);
}

namespace
{
// A house of objects whose deletions change the selection besides, as
// groups, pairs and surfaces do, beside what the selection should hold.
struct SDeletions
{
    CKapDoc doc;
    std::mt19937 rng;
    // What the selection should hold, place by place: order and duplicates count.
    std::vector<const CObject*> aExpected;
    // Objects that may still be selected. An object leaves this set in vRemove, before its
    // destructor runs.
    std::set<const CObject*> setLive;
    // Holds each object ever made, so its pointers may dangle. Look them up in setLive before
    // following one.
    std::vector<CRObject*> aObjects;
    // One deletion in this many changes the selection; 0 for none.
    int nChangesIn = 0;

    explicit SDeletions(unsigned nSeed) : rng(nSeed) {}
    // Gives 0 to n - 1, so n must be at least 1.
    int nRandom(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // Compares addresses without following them, as aObjects keeps those of deleted objects.
    // Returns null when none is left.
    CRObject* pAnyLive()
    {
        std::vector<CRObject*> aLive;
        for (CRObject* p : aObjects)
            if (setLive.count(p) != 0)
                aLive.push_back(p);
        return aLive.empty() ? nullptr : aLive[size_t(nRandom(int(aLive.size())))];
    }
    // What another piece of code would see of the selection now.
    void vCheckSelection(const char* pszWhen)
    {
        CRSelAr& selection = *doc.pGetSelection();
        std::vector<const CObject*> aHeld;
        for (INT_PTR i = 0; i < selection.GetSize(); ++i)
        {
            // The pointers are compared and never followed, so a leftover of a deleted object
            // becomes a failed check rather than a crash.
            aHeld.push_back(selection.pGetAt(i));
            EXPECT_EQ(setLive.count(aHeld.back()), 1u) << pszWhen << ": a deleted object is selected";
        }
        EXPECT_EQ(aHeld, aExpected) << pszWhen;
    }
};

// An object that meddles with the selection while it is being deleted, making each change to the
// real selection and to the expected list alike.
class CEntangled : public CRObject
{
public:
    explicit CEntangled(SDeletions& world) : m_world(world) { m_world.setLive.insert(this); }
    ~CEntangled() override
    {
        // After vRemove this erases nothing. It matters for the survivors that the test destroys
        // with a plain delete.
        m_world.setLive.erase(this);
        m_world.vCheckSelection("deleted");
    }
    void vRemove(CKapDoc* pDoc) override
    {
        SDeletions& w = m_world;
        // By the time vRemove runs, the selection must already read as if each place of this
        // object were gone, and the check below holds it to that.
        w.aExpected.erase(std::remove(w.aExpected.begin(), w.aExpected.end(), this), w.aExpected.end());
        w.vCheckSelection("removed");
        // Gone from the selection: what follows must not bring it back.
        w.setLive.erase(this);
        CRSelAr& selection = *pDoc->pGetSelection();
        CRObject* pOther = w.pAnyLive();
        const INT_PTR nSize = selection.GetSize();
        // A draw of 1 to 5 makes a change and any other makes none: with nChangesIn 10, the draws
        // 0 and 6 to 9 do nothing.
        switch (pOther == nullptr || w.nChangesIn == 0 ? 0 : w.nRandom(w.nChangesIn))
        {
        case 1: // takes a related object with it
            // Deletes within a deletion, to any depth. It ends because each object leaves setLive
            // before it picks another, so none is deleted twice.
            pOther->vDelete(pDoc);
            break;
        case 2: // deselects a related object's place
            if (nSize > 0)
            {
                const int i = w.nRandom(int(nSize));
                selection.RemoveAt(i);
                w.aExpected.erase(w.aExpected.begin() + i);
            }
            break;
        case 3: // selects another
            selection.Add(pOther);
            w.aExpected.push_back(pOther);
            break;
        case 4: // puts another in a place
            if (nSize > 0)
            {
                const int i = w.nRandom(int(nSize));
                selection[i] = pOther;
                w.aExpected[size_t(i)] = pOther;
            }
            break;
        case 5: // inserts another
        {
            // One more than the size, so that the new place can also be the end.
            const int i = w.nRandom(int(nSize) + 1);
            selection.InsertAt(i, pOther);
            w.aExpected.insert(w.aExpected.begin() + i, pOther);
            break;
        }
        default:
            break;
        }
        w.vCheckSelection("changed");
    }

private:
    SDeletions& m_world;
};
} // namespace

// Whatever the order of the deletions, duplicates, objects never selected
// and deletions that change the selection themselves: the selection holds
// what it held less every place of each deleted object, and never a deleted
// object while anything can look.
TEST(RObject, DeletionsLeaveTheSelectionAsTakingOutEveryPlaceDoes)
{
    for (unsigned nSeed = 1; nSeed <= 60; ++nSeed)
    {
        SCOPED_TRACE(nSeed);
        SDeletions w(nSeed);
        // Gives 0, 10, 20 or 30; seeds divisible by 4 run with no meddling at all.
        w.nChangesIn = int(nSeed % 4) * 10;
        const int nObjects = 40 + w.nRandom(300);
        for (int i = 0; i < nObjects; ++i)
            w.aObjects.push_back(new CEntangled(w));
        CRSelAr& selection = *w.doc.pGetSelection();
        // Six objects in eight are selected once, the others zero to three times.
        for (CRObject* p : w.aObjects)
            for (int k = w.nRandom(8) < 6 ? 1 : w.nRandom(4); k > 0; --k)
            {
                selection.Add(p);
                w.aExpected.push_back(p);
            }
        // Even seeds mix the expected order. The selection is then refilled from that list, so
        // both start out the same.
        if (nSeed % 2 == 0)
            std::shuffle(w.aExpected.begin(), w.aExpected.end(), w.rng);
        selection.RemoveAll();
        for (const CObject* p : w.aExpected)
            selection.Add(const_cast<CObject*>(p));
        // The cut's order, against it, or any.
        std::vector<CRObject*> aOrder;
        // An object appears once for each selected place and once more from the list of all, which
        // brings in those never selected.
        for (const CObject* p : w.aExpected)
            aOrder.push_back(static_cast<CRObject*>(const_cast<CObject*>(p)));
        for (CRObject* p : w.aObjects)
            aOrder.push_back(p);
        if (nSeed % 3 == 1)
            std::reverse(aOrder.begin(), aOrder.end());
        else if (nSeed % 3 == 2)
            std::shuffle(aOrder.begin(), aOrder.end(), w.rng);
        // Leaves up to a quarter of the entries unused, so some objects can survive: of 200
        // entries, 150 to 200 are walked.
        const size_t nDeleted = aOrder.size() - size_t(w.nRandom(int(aOrder.size()) / 4 + 1));
        // An earlier entry or another object's deletion may have destroyed this one already, so
        // setLive is asked before the pointer is used.
        for (size_t i = 0; i < nDeleted; ++i)
            if (w.setLive.count(aOrder[i]) != 0)
                aOrder[i]->vDelete(&w.doc);
        w.vCheckSelection("after");
        // The survivors are destroyed without vDelete, which would leave them in the selection.
        // Both lists are emptied first, or the check in each destructor would fail.
        selection.RemoveAll();
        w.aExpected.clear();
        for (CRObject* p : w.aObjects)
            if (w.setLive.count(p) != 0)
                delete p;
    }
}

TEST(RObject, PropertiesBase)
{
    CAngled object;
    CRSelAr selection;
    EXPECT_EQ(object.GetProperties(&selection), nullptr);

    // A selection can itself be an entry: this empty one counts as one object, which makes the
    // count below 2.
    CRSelAr inner;
    selection.Add(&inner);
    selection.Add(&object);
    JsonObject* pProperties = object.GetProperties(&selection);
    ASSERT_NE(pProperties, nullptr);
    EXPECT_EQ(pProperties->GetNamedNumber(L"$VAR_OBJ_TYPEID"), 67.0);
    EXPECT_EQ(pProperties->GetNamedNumber(L"$VAR_NUM_OBJECTS"), 2.0);
    // No main window in a test program: no display name.
    EXPECT_FALSE(pProperties->HasKey(L"$VAR_OBJ_TYPE"));
    object.vSetProperties(pProperties);
    EXPECT_EQ(object.vSetMultiProperties(new JsonObject), 0);
}

TEST(RObject, OutlineCacheKeepsTheFirstOutline)
{
    // Static, so that the hook, which captures nothing, can read it and the test can change it
    // between calls.
    static double s_dSize = 1.0;
    vSetObjectOutlineHook([](CRObject*, CGPointArray& a) {
        a.Add(CGPoint(0, 0));
        a.Add(CGPoint(s_dSize, 0));
    });
    CAngled wall;
    CGPointArray a;
    vGetObjectOutline(&wall, a);
    EXPECT_EQ(a[1].x, 1.0);
    vOpenOutlineCache();
    // The first call after opening fills the cache, while the size is still 1. The later change to
    // 2 must not show until the cache is closed.
    vGetObjectOutline(&wall, a);
    s_dSize = 2.0;
    vGetObjectOutline(&wall, a);
    EXPECT_EQ(a[1].x, 1.0);
    vCloseOutlineCache();
    vGetObjectOutline(&wall, a);
    // The hook appends its points, so reading 2 here also shows that the array was emptied before
    // it was filled again.
    EXPECT_EQ(a[1].x, 2.0);
    vGetObjectOutline(nullptr, a);
    EXPECT_EQ(a.GetSize(), 0);
    vSetObjectOutlineHook(nullptr);
}

TEST(RObject, PointEditingIsAllowedForTheFirstArgumentZeroOnTheLineLikeKinds)
{
    CRLine line;
    CRHelpLine helpLine;
    CROpening opening;
    CRRoofSurface surface;
    CRText text;
    CRTruss truss;
    CRBrace brace;
    CRDeckingComponent sheet;
    CRCircle circle;
    struct Case
    {
        const char* pszKind;
        CRObject* pObject;
        bool bEditable;
    } cases[] = {
        {"line", &line, true},       {"construction line", &helpLine, true}, {"opening", &opening, true},
        {"roof surface", &surface, true}, {"text", &text, true},           {"truss", &truss, true},
        {"brace", &brace, true},     {"decking component", &sheet, true},   {"circle (the base)", &circle, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszKind);
        // The second argument must not matter: the answer hangs on the first one being 0.
        for (int nSecond : {0, 1, 5})
        {
            EXPECT_EQ(c.pObject->bIsEditablePnt(0, nSecond) != 0, c.bEditable) << "first 0, second " << nSecond;
            EXPECT_EQ(c.pObject->bIsEditablePnt(1, nSecond), 0) << "first 1, second " << nSecond;
        }
    }
}

TEST(RObject, TheFreelyPlacedDrawingObjectsAreDrawingObjectsAndMoveFreely)
{
    CRLine line;
    CRHoistLoadLine loadLine;
    CRModuleLine moduleLine;
    CRRoofSection sectionLine;
    CRArc arc;
    CRCircle circle;
    CREllipse ellipse;
    CRRectangle rectangle;
    CRImageRect picture;
    CRPolygon polygon;
    CRGroupObject group;
    CR3DDrawingObject object3D;
    CRCassette cassette;
    CRDeckingComponent sheet;
    CRAtticRoomArea atticRoom;
    CRTruss truss;
    CRDeckingBoundary boundary;
    CRLoadArea loadArea;
    CRWall wall;
    CRText text;
    // The two answers are separate. In these rows each drawing object moves freely, but moving
    // freely does not make a drawing object, as the truss, the decking boundary and the load area
    // show.
    struct Case
    {
        const char* pszKind;
        CRObject* pObject;
        bool bDrawing, bFree;
    } cases[] = {
        {"line", &line, true, true},
        {"load line", &loadLine, true, true},
        {"module line", &moduleLine, true, true},
        {"section line", &sectionLine, true, true},
        {"arc", &arc, true, true},
        {"circle", &circle, true, true},
        {"ellipse", &ellipse, true, true},
        {"rectangle", &rectangle, true, true},
        {"picture", &picture, true, true},
        {"polygon", &polygon, true, true},
        {"group", &group, true, true},
        {"3D drawing object", &object3D, true, true},
        {"cassette", &cassette, true, true},
        {"decking component", &sheet, true, true},
        {"attic room area", &atticRoom, true, true},
        // Model objects that may still be dragged without constraints.
        {"truss", &truss, false, true},
        {"decking boundary", &boundary, false, true},
        {"load area", &loadArea, false, true},
        {"wall", &wall, false, false},
        {"text", &text, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszKind);
        EXPECT_EQ(c.pObject->bIsDrawingObject() != 0, c.bDrawing);
        EXPECT_EQ(c.pObject->bCanMoveFreely() != 0, c.bFree);
    }
}
