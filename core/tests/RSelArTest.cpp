/*
 * Exercises selections, their array helpers, drawing lists, the clipboard, layer filtering and
 * stored circles, mostly through a small fake object. The fake reports whatever class name a test
 * gives it, so code that chooses by class name can run without building real model objects, and it
 * logs its calls as letters that a test compares as one string. Some functions under test reach
 * the active document or a hook through global setters. Tests that set these put them back to
 * null, so that no later test sees a dead document or an old callback. Parts live on the stack, so
 * a document array holding them is emptied before the document is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/KapDoc.h"
#include "core/RCircleGeom.h"
#include "core/RClipboard.h"
#include "core/RSelAr.h"
#include "drawing/RLine.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "runtime/ClassNames.h"
#include "runtime/TypeSelect.h"
#include "project/RLayers.h"

namespace
{
// An object that reports the run-time class of a model class by name, with
// a point list, parents and children, and a record of the calls it received.
class CKvPart : public CRObject
{
public:
    // Builds a run-time class for this one object: the given name, the size, schema 1, no create
    // function, and CObject as the base. The name is kept as a pointer, so it has to outlive the
    // part; the tests pass string literals.
    explicit CKvPart(const char* pszClass = "CRLine")
        : m_class{pszClass, (int)sizeof(CKvPart), 1, nullptr, RUNTIME_CLASS(CObject), nullptr}
    {
    }
    // Each part returns its own descriptor, so two parts named "CRLine" have different class
    // addresses and only their names match. The pointer is good for as long as the part lives.
    CRuntimeClass* GetRuntimeClass() const override { return const_cast<CRuntimeClass*>(&m_class); }
    void Serialize(CArchive&) override {}
    void vBeginChange() override { m_strCalls += "b"; }
    void vMove(double dx, double dy) override { m_strCalls += "m"; m_pt.x += dx; m_pt.y += dy; }
    void vEndChange() override { m_strCalls += "e"; }
    // Logs the point number with the call, so point 1 gives "p1". The part has no separate points
    // to shift: the whole part moves in x and the y offset is ignored.
    void vMovePnt(int nPnt, double dx, double) override { m_strCalls += "p" + std::to_string(nPnt); m_pt.x += dx; }
    void vUpdate() override { m_strCalls += "u"; }
    // Points lie 100 apart in x from the part's position: with the part at (2, 3), point 1 is
    // (102, 3).
    void vGetPntAt(int nPnt, CGPoint& p) override { p = CGPoint(m_pt.x + nPnt * 100, m_pt.y); }
    void vGetParents(CObArray& a) override { for (CKvPart* p : m_aParents) a.Add(p); }
    void vGetChildren(CObArray& a) override { for (CKvPart* p : m_aChildren) a.Add(p); }

    CRuntimeClass m_class;
    std::string m_strCalls;
    CGPoint m_pt;
    // Plain links that own nothing. A test has to fill both directions itself, since adding a
    // parent here does not add the child there.
    std::vector<CKvPart*> m_aParents, m_aChildren;
};

// Copies the pointers into a vector, so that one comparison checks the size, the identity and the
// order of the elements. An empty array gives an empty vector.
std::vector<CObject*> aElements(const CObArray& a)
{
    return std::vector<CObject*>(a.GetData(), a.GetData() + a.GetSize());
}
} // namespace

TEST(RSelAr, TypeGroupsAndFilters)
{
    CKvPart help("CRHelpLine"), space("CRSpaceLine"), circle("CRHelpCircle"), wall("CRWall");
    CRSelAr sel;
    // An empty selection does not count as being of one type.
    EXPECT_FALSE(sel.bSameType());
    for (CKvPart* p : {&help, &space, &circle})
        sel.Add(p);
    // Three different class names still count as the same type, because the comparison goes by
    // type group; the wall added next breaks it.
    EXPECT_TRUE(sel.bSameType());
    sel.Add(&wall);
    EXPECT_FALSE(sel.bSameType());

    struct Case { int nFilter; std::vector<CObject*> aExpected; };
    // Filter 0 passes everything, 1 takes the three help parts, 71 narrows that group to the space
    // line, and 4 matches nothing here. Results keep the order of the selection.
    const Case aCases[] = {
        {0, {&help, &space, &circle, &wall}}, {1, {&help, &space, &circle}}, {71, {&space}}, {2, {&wall}}, {4, {}},
    };
    for (const Case& c : aCases)
    {
        CObArray a;
        vGetObjectsOfType(sel, c.nFilter, a);
        EXPECT_EQ(aElements(a), c.aExpected) << c.nFilter;
    }
    EXPECT_EQ(nCountType(sel, 74), 1);
    // Index 2 is the circle, which answers with the group number 1 that the filter above uses too.
    EXPECT_EQ(nMenuTypeAt(sel, 2), 1);

    CRSelAr* pSplit = nullptr;
    // Moves the matching objects out of the selection into a new one returned through the pointer.
    // The caller deletes that new selection; the parts in it are stack objects and must survive
    // this.
    pSplitOffType(sel, 1, pSplit);
    ASSERT_NE(pSplit, nullptr);
    EXPECT_EQ(aElements(*pSplit), (std::vector<CObject*>{&help, &space, &circle}));
    EXPECT_EQ(aElements(sel), (std::vector<CObject*>{&wall}));
    EXPECT_EQ(nGetObjectTypeID(pSplit), 67);
    delete pSplit;
}

TEST(RSelAr, ArrayHelpers)
{
    CKvPart a, b, c;
    CRObAr arr;
    EXPECT_TRUE(bAddUnique(arr, &a));
    EXPECT_TRUE(bAddUnique(arr, &b));
    EXPECT_FALSE(bAddUnique(arr, &a));
    arr.Add(&c);
    // A positive count moves elements from the end to the front: {a, b, c} becomes {c, a, b}. The
    // call with -2 then moves two from the front to the end, giving {b, c, a}.
    vRotateOrder(arr, 1);
    EXPECT_EQ(aElements(arr), (std::vector<CObject*>{&c, &a, &b}));
    vRotateOrder(arr, -2);
    EXPECT_EQ(aElements(arr), (std::vector<CObject*>{&b, &c, &a}));
    EXPECT_EQ(pGetLast(arr), &a);
    EXPECT_EQ(pGetNext(arr, 1), &a);
    // The last element has no successor: the search does not wrap round to the start.
    EXPECT_EQ(pGetNext(arr, 2), nullptr);
    // The object is present, so toggling takes it out and leaves {b, a}.
    vToggle(arr, &c);
    EXPECT_FALSE(bContains(arr, &c));
    EXPECT_FALSE(bContains(arr, nullptr));
    arr.Add(nullptr);
    vRemoveNulls(arr);
    EXPECT_EQ(arr.GetSize(), 2);

    CRObAr empty;
    bool bThrown = false;
    try
    {
        vRotateOrder(empty, 1);
    }
    catch (CInvalidArgException* e)
    {
        // These exceptions are thrown as pointers, so the handler has to release them with Delete.
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);

    // A selection asked for an object it does not hold refuses, on either side.
    CRSelAr sel;
    sel.Add(&a);
    EXPECT_EQ(sel.pGetObject(0), &a);
    // With one object held, -1 and 1 are the nearest indexes outside the valid range on each side.
    for (INT_PTR i : {INT_PTR(-1), INT_PTR(1)})
    {
        bool bRefused = false;
        try
        {
            sel.pGetObject(i);
        }
        catch (CInvalidArgException* e)
        {
            bRefused = true;
            e->Delete();
        }
        EXPECT_TRUE(bRefused) << i;
    }
    sel.RemoveAll();

    CStringArray strings;
    for (const char* psz : {"b", "a", "B", "c"})
        strings.Add(psz);
    vSortStrings(strings);
    // Sorting is case-sensitive with capitals first, so the order is B, a, b, c.
    EXPECT_STREQ(strings[0], "B");
    EXPECT_STREQ(strings[3], "c");
    EXPECT_EQ(nAddUniqueString(strings, "a"), -1);
    // "A" differs from "a", so it is added, and its index 4 shows that it goes to the end and not
    // to its sorted place. A string already present gives -1.
    EXPECT_EQ(nAddUniqueString(strings, "A"), 4);
}

TEST(RSelAr, CyclingVisitsWhatTheDocumentHolds)
{
    CKapDoc doc;
    CKvPart a, b, c;
    CRObAr arr;
    for (CKvPart* p : {&a, &b, &c})
        arr.Add(p);
    int nCurrent = 2;
    EXPECT_EQ(pCycleArray(arr, nCurrent, 1), nullptr);  // no active document
    vSetForcedDoc(&doc);
    EXPECT_EQ(pCycleArray(arr, nCurrent, 1), nullptr);  // the document holds none
    doc.pGetWallAr()->Add(&a);
    doc.pGetWallAr()->Add(&c);
    // Set again because the checks above say nothing about what a failed call leaves in the index.
    nCurrent = 2;
    // One step on from index 2 wraps to 0, where the document holds a. The index is updated
    // through the reference, so the next call starts from there.
    EXPECT_EQ(pCycleArray(arr, nCurrent, 1), &a);
    EXPECT_EQ(nCurrent, 0);
    // A step longer than the array still ends on a valid index. The part b can't be the answer, as
    // the document does not hold it.
    EXPECT_EQ(pCycleArray(arr, nCurrent, -5), &c);
    EXPECT_EQ(nCurrent, 2);
    // Only the current element is held: it comes back after a full turn.
    doc.pGetWallAr()->RemoveAt(0);
    EXPECT_EQ(pCycleArray(arr, nCurrent, 1), &c);
    EXPECT_EQ(nCurrent, 2);
    vSetForcedDoc(nullptr);
    // The parts are the test's own; the document deletes what it holds.
    doc.pGetWallAr()->RemoveAll();
}

TEST(RSelAr, MovesCallEveryObjectInPasses)
{
    CKvPart a, b;
    CRSelAr sel;
    sel.Add(&a);
    sel.Add(&b);
    sel.vMove(2, 3);
    // One whole-object move gives begin, move and end, with no update call.
    EXPECT_EQ(a.m_strCalls, "bme");
    EXPECT_EQ(a.m_pt.x, 2.0);
    EXPECT_EQ(b.m_pt.y, 3.0);

    CRSelPntAr points;
    vAddSelPnt(points, &a, 1);
    vAddSelPnt(points, &b, 0);
    ASSERT_EQ(points.GetSize(), 2);
    // Drops the letters of the first move, so that the next check sees the point move alone.
    a.m_strCalls.clear();
    points.vMove(1, 0);
    // A point move brackets the numbered point call with begin and end, and then calls update,
    // which the whole-object move did not.
    EXPECT_EQ(a.m_strCalls, "bp1eu");
    // Toggling the same point again removes its record.
    vAddSelPnt(points, &a, 1);
    ASSERT_EQ(points.GetSize(), 1);
    EXPECT_EQ(points.pGetObject(0), &b);
    EXPECT_TRUE(points.bSameType());
}

TEST(RSelAr, ParentsFollowTheirChildren)
{
    CKvPart boundary("CRDeckingBoundary"), part1("CRDeckingComponent"), part2("CRDeckingComponent");
    for (CKvPart* p : {&part1, &part2})
    {
        p->m_aParents.push_back(&boundary);
        boundary.m_aChildren.push_back(p);
    }
    CRSelAr sel;
    CObArray aChanged;
    sel.vSelectWithParents(&part1, aChanged);
    sel.vSelectWithParents(&part2, aChanged);
    // The first child brings its parent in right behind it. The second finds the parent already
    // selected, so it is not added twice.
    EXPECT_EQ(aElements(sel), (std::vector<CObject*>{&part1, &boundary, &part2}));
    // Parents that came in through a child are recorded apart from the selection, and so only the
    // boundary is listed.
    EXPECT_EQ(aElements(sel.m_aAutoParents), (std::vector<CObject*>{&boundary}));

    aChanged.RemoveAll();
    sel.vDeselectWithParents(&part1, aChanged);
    // The boundary stays because part2 is still selected; it leaves with its last selected child.
    EXPECT_TRUE(bContains(sel, &boundary));
    sel.vDeselectWithParents(&part2, aChanged);
    EXPECT_EQ(sel.GetSize(), 0);
    // Both calls append to the same array, so the parent comes after the child whose removal
    // released it.
    EXPECT_EQ(aElements(aChanged), (std::vector<CObject*>{&part1, &part2, &boundary}));
    // An index past the end and a null object are both ignored, and the list of changes keeps its
    // three entries.
    sel.vDeselectAt(5, aChanged);
    sel.vSelectWithParents(nullptr, aChanged);
    EXPECT_EQ(aChanged.GetSize(), 3);
}

TEST(RSelAr, DrawingListLeavesOutKindsOfLaterFormats)
{
    CKvPart polygon("CRPolygon"), group("CRGroupObject"), line("CRLine"), ellipse("CREllipse");
    struct Case { short nFormat; WORD nCount; };
    // The line is listed twice, so it adds two to a count. The count starts at 2 and then grows by
    // one at 419, 438 and 580, so the lines are stored from the first case on and the polygon,
    // group and ellipse join one at a time.
    const Case aCases[] = {{418, 2}, {419, 3}, {437, 3}, {438, 4}, {580, 5}};
    for (const Case& c : aCases)
    {
        CRDrawingObList list;
        for (CKvPart* p : {&polygon, &group, &line, &ellipse, &line})
            list.AddTail(p);
        CKapDoc doc;
        doc.m_nFormatVersion = c.nFormat;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &doc;
            list.Serialize(ar);
            // Closing flushes the archive's buffer into the file, which has to happen before the
            // raw read below.
            ar.Close();
        }
        file.SeekToBegin();
        WORD nCount = 0;
        // The count comes first in the stream. It has to match the objects really written, not the
        // five in the list, or a reader would run on past them.
        file.Read(&nCount, 2);
        EXPECT_EQ(nCount, c.nCount) << c.nFormat;
    }
}

// A drawing list reads its objects back; an entry of any other class is a
// damaged file, refused before the list takes it.
TEST(RSelAr, ADrawingListReadsBackDrawingObjectsAndRefusesAnythingElse)
{
    CKapDoc doc;
    CRLine first(CGPoint(0, 0), CGPoint(1000, 0)), second(CGPoint(0, 500), CGPoint(1000, 500));
    CObList notDrawing;
    const struct
    {
        const char* pszWhat;
        std::vector<const CObject*> aStored;
        bool bRefused;
    } aCases[] = {
        {"two lines", {&first, &second}, false},
        {"a line and a null entry", {&first, nullptr}, false},
        {"a list where a drawing object belongs", {&first, &notDrawing}, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &doc;
            // Writes the list's layout by hand, a count and then the objects, so that an object of
            // a foreign class can be put where the list expects a drawing object.
            ar.WriteCount(c.aStored.size());
            for (const CObject* p : c.aStored)
                ar << p;
            ar.Close();
        }
        file.SeekToBegin();
        CRDrawingObList list;
        bool bRefused = false;
        {
            CArchive ar(&file, CArchive::load);
            ar.m_pDocument = &doc;
            try
            {
                list.Serialize(ar);
            }
            catch (CArchiveException* e)
            {
                EXPECT_EQ(e->m_cause, CArchiveException::badClass);
                e->Delete();
                bRefused = true;
            }
        }
        EXPECT_EQ(bRefused, c.bRefused);
        if (!c.bRefused)
        {
            ASSERT_EQ(list.GetCount(), (INT_PTR)c.aStored.size());
            auto* pLine = dynamic_cast<CRLine*>(list.GetHead());
            ASSERT_NE(pLine, nullptr);
            EXPECT_EQ(pLine->m_ptEnd.x, 1000.0);
        }
        // A refused file may leave at most the first line in the list, and an accepted one at most
        // two entries.
        EXPECT_LE(list.GetCount(), 1 + (INT_PTR)!c.bRefused);
        // The objects read belong to the test, which deletes them itself. GetNext moves the
        // position on before the delete, and deleting the null entry does nothing.
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            delete list.GetNext(pos);
    }
}

TEST(RCircleGeom, GeometryAndStoredForm)
{
    CGCircle circle(CGPoint(10, 0, 3), 2.0);
    // Mirrors across the line through the origin at 90 degrees, the y axis: x goes from 10 to -10,
    // while y and the height z stay.
    circle.vMirror(CGPoint(0, 0), 90.0);
    EXPECT_NEAR(circle.m_pntCentre.x, -10.0, 1e-9);
    EXPECT_NEAR(circle.m_pntCentre.y, 0.0, 1e-9);
    EXPECT_EQ(circle.m_pntCentre.z, 3.0);
    circle.vRotate(circle.m_pntCentre, 33.0);
    EXPECT_NEAR(circle.m_pntCentre.x, -10.0, 1e-9);

    CGCircle extentCircle(CGPoint(5, 5), 2.0);
    CRExtent extent;
    extentCircle.vUpdateExtents(extent);
    EXPECT_EQ(extent.m_xMin.GetValue(), 3.0);
    EXPECT_EQ(extent.m_yMax.GetValue(), 7.0);

    // The limit itself does not count: a radius of exactly 1000000 answers false and 1000001
    // answers true.
    extentCircle.m_dRadius = 1000000.0;
    EXPECT_FALSE(extentCircle.bHasSize());
    extentCircle.m_dRadius = 1000001.0;
    EXPECT_TRUE(extentCircle.bHasSize());

    // The view mask is stored from format 468 on.
    ULONGLONG nShorter = 0;
    // The shorter format has to run first, because its length is what the second pass compares
    // with.
    for (short nFormat : {467, 468})
    {
        CGCircle stored(CGPoint(1, 2), 3.0);
        stored.vSetLayer(4);
        stored.vSetViewMask(6);
        CKapDoc doc;
        doc.m_nFormatVersion = nFormat;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &doc;
            stored.Serialize(ar);
            ar.Close();
        }
        const ULONGLONG nLength = file.GetLength();
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        CGCircle loaded;
        loaded.Serialize(ar);
        EXPECT_EQ(loaded.m_dRadius, 3.0);
        EXPECT_EQ(loaded.nGetLayer(), 4);
        // Format 467 drops the stored mask 6 and the loaded circle ends up with 3. Format 468
        // brings the 6 back at a cost of four more bytes.
        EXPECT_EQ(loaded.nGetViewMask(), nFormat >= 468 ? 6 : 3) << nFormat;
        if (nFormat == 467)
            nShorter = nLength;
        else
            EXPECT_EQ(nLength, nShorter + 4);
    }
}

TEST(RSelAr, MovingTheSelectionMovesImportedGroups)
{
    // Static, because a lambda without captures can't reach ordinary locals.
    static std::vector<CRObject*> s_aMoved;
    static double s_dx = 0.0;
    vSetMoveImportedGroupHook([](CRObject* pGroup, double dx, double) {
        s_aMoved.push_back(pGroup);
        s_dx = dx;
        return true;
    });
    CKvPart group("CRGroupObject"), line("CRLine");
    CRSelAr sel;
    sel.Add(&line);
    sel.Add(&group);
    sel.vMove(5, 0);
    EXPECT_TRUE(s_aMoved.empty()) << "imported drawings belong to the active document";

    CKapDoc doc;
    vSetForcedDoc(&doc);
    sel.vMove(7, 1);
    // Only the second move reaches the hook, and only for the group; the line beside it is not
    // passed on.
    ASSERT_EQ(s_aMoved.size(), 1u);
    EXPECT_EQ(s_aMoved[0], &group);
    EXPECT_EQ(s_dx, 7.0);
    EXPECT_EQ(group.m_strCalls, "bmebme") << "the group itself moves like any object";
    vSetForcedDoc(nullptr);
    vSetMoveImportedGroupHook(nullptr);
}

TEST(RSelAr, OpeningsSortAlongTheLine)
{
    // The station of a part is its x along a line in x direction, reversed
    // for a line running the other way.
    vSetOpeningStationHook([](const CGLine& line, CRObject* p) {
        return line.dGetStation(static_cast<CKvPart*>(p)->m_pt);
    });
    CKvPart a("CROpening"), b("CROpening"), c("CROpening");
    a.m_pt = CGPoint(30, 0);
    b.m_pt = CGPoint(10, 0);
    c.m_pt = CGPoint(20, 0);
    CObArray aOpenings;
    for (CKvPart* p : {&a, &b, &c})
        aOpenings.Add(p);
    vSortOpeningsAlongLine(aOpenings, CGLine(CGPoint(0, 0), CGPoint(100, 0)));
    // Stations are 30, 10 and 20 for a, b and c. Along the reversed line they become 70, 90 and
    // 80, which turns the order round.
    EXPECT_EQ(aElements(aOpenings), (std::vector<CObject*>{&b, &c, &a}));
    vSortOpeningsAlongLine(aOpenings, CGLine(CGPoint(100, 0), CGPoint(0, 0)));
    EXPECT_EQ(aElements(aOpenings), (std::vector<CObject*>{&a, &c, &b}));
    vSetOpeningStationHook(nullptr);
}

TEST(RSelAr, WallTypesInUseAndPurgedDimensionLines)
{
    // Made-up addresses that serve as identities only: they may be compared but never
    // dereferenced.
    static const CRWallType* const s_pTypeA = reinterpret_cast<const CRWallType*>(0x10);
    static const CRWallType* const s_pTypeB = reinterpret_cast<const CRWallType*>(0x20);
    vSetWallTypeOfHook([](CRObject*) { return s_pTypeA; });
    CKapDoc doc;
    CKvPart wall("CRWall");
    doc.pGetWallAr()->Add(&wall);
    EXPECT_FALSE(bIsWallTypeUsed(s_pTypeA)) << "no active document";
    vSetForcedDoc(&doc);
    EXPECT_TRUE(bIsWallTypeUsed(s_pTypeA));
    EXPECT_FALSE(bIsWallTypeUsed(s_pTypeB)) << "a type only the list holds";
    EXPECT_FALSE(bIsWallTypeUsed(nullptr));
    vSetForcedDoc(nullptr);
    vSetWallTypeOfHook(nullptr);
    doc.pGetWallAr()->RemoveAll();

    // The dimension-line array deletes the second line; the list loses it
    // and keeps everything else in its order.
    static CObject* s_pInvalid = nullptr;
    vSetRemoveInvalidDimLinesHook([](CObArray& aDimLines) {
        // Runs from the end, so that removing an entry does not shift those still to be visited.
        // It takes out the pointer without deleting, as the part is on the stack.
        for (INT_PTR i = aDimLines.GetSize() - 1; i >= 0; --i)
            if (aDimLines.GetAt(i) == s_pInvalid)
                aDimLines.RemoveAt(i);
    });
    CKvPart dim1("CRMLine"), dim2("CRMLine"), text("CRText");
    s_pInvalid = &dim2;
    CObArray aList;
    for (CKvPart* p : {&dim1, &text, &dim2})
        aList.Add(p);
    vPurgeDimLinesFromList(aList);
    EXPECT_EQ(aElements(aList), (std::vector<CObject*>{&dim1, &text}));
    vSetRemoveInvalidDimLinesHook(nullptr);
}

TEST(RSelAr, ClipboardOwnsItsCopiesAndChoosesThePasteSource)
{
    struct CCopy : public CRObject
    {
        // Counts destructions in the caller's variable, which is declared outside the clipboard's
        // scope so that it can still be read after the clipboard is gone.
        explicit CCopy(int& nDeleted) : m_nDeleted(nDeleted) {}
        ~CCopy() override { ++m_nDeleted; }
        int& m_nDeleted;
    };
    int nDeleted = 0;
    long long t = -1;
    {
        CRClipboard clipboard;
        EXPECT_FALSE(clipboard.bGetStamp(t));
        // Without a stamp the call fails but still writes 0 over the -1.
        EXPECT_EQ(t, 0);
        EXPECT_FALSE(clipboard.bIsPasteSource(false, 0)) << "empty and never stamped";
        EXPECT_EQ(clipboard.m_ptReference.x, 0.0);

        clipboard.vDeleteAll();
        clipboard.vStamp();
        clipboard.Add(new CCopy(nDeleted));
        clipboard.Add(new CCopy(nDeleted));
        ASSERT_TRUE(clipboard.bGetStamp(t));
        EXPECT_GT(t, 1700000000LL);

        // Later than the text wins; equal times and earlier ones go to the text.
        struct Case { bool bTextWithTime; long long tText; bool bHere; };
        // Text without a time loses to the stamped copies. With a time, the clipboard wins only if
        // its stamp t is strictly later.
        const Case aCases[] = {{false, 0, true}, {true, t - 1, true}, {true, t, false}, {true, t + 5, false}};
        for (const Case& c : aCases)
            EXPECT_EQ(clipboard.bIsPasteSource(c.bTextWithTime, c.tText), c.bHere) << c.tText - t;

        clipboard.vDeleteAll();
        EXPECT_EQ(nDeleted, 2);
        EXPECT_FALSE(clipboard.bIsPasteSource(false, 0)) << "stamped but empty";
        // Left in on purpose: the count reaches 3 only if the clipboard's destructor deletes what
        // it still holds.
        clipboard.Add(new CCopy(nDeleted));
    }
    EXPECT_EQ(nDeleted, 3);
}

TEST(RSelAr, LayerFilterOfADrawingPass)
{
    CRLayers layers;
    layers.vSetCurrentOnly(false);
    layers.vSetLayer(1, "Hidden", false, false);
    layers.vSetLayer(2, "Background", false, true);
    CKvPart onStandard, onHidden, onBackground;
    onHidden.vSetLayer(1);
    onBackground.vSetLayer(2);
    CObArray aSource;
    // The casts give the braced list one element type. The null entry has to be skipped by the
    // filter and never shows up in a result.
    for (CObject* p : {(CObject*)&onStandard, (CObject*)nullptr, (CObject*)&onHidden, (CObject*)&onBackground})
        aSource.Add(p);

    CRLayerFilter filter;
    filter.pLayers = &layers;
    filter.nCurrentLayer = 0;
    CObArray aDrawn;
    vFilterByLayer(filter, aSource, aDrawn);
    EXPECT_EQ(aElements(aDrawn), (std::vector<CObject*>{&onStandard}));

    // Every normal layer, while background layers still follow the table.
    filter.bNormalAlways = 1;
    aDrawn.RemoveAll();
    vFilterByLayer(filter, aSource, aDrawn);
    EXPECT_EQ(aElements(aDrawn), (std::vector<CObject*>{&onStandard, &onHidden}));
    layers.m_bShowAllBackground = 1;
    vFilterByLayer(filter, aSource, aDrawn);
    // The two parts from the pass before stay, and this pass adds all three, as background layers
    // are now shown as well: 2 + 3 = 5.
    EXPECT_EQ(aDrawn.GetSize(), 5) << "appended, not replaced";
}
