// Drawn arcs and circles: the centre the radius's sign chooses, mirroring and
// scaling, the stored form by format version, references, script lines and
// the properties exchanged with the panes.
#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"

#include <functional>
#include <vector>

#include "app/KapDoc.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "core/RCircleGeom.h"
#include "core/RSelAr.h"
#include "drawing/RScaling.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/winrt/Json.h"
#include "script/RScriptOut.h"

namespace
{
struct DocArchive
{
    CKapDoc doc;
    std::vector<BYTE> aBytes;

    void vStore(short nFormat, const std::function<void(CArchive&)>& write) { aBytes = aStoreInDoc(doc, nFormat, write); }
    void vLoad(short nFormat, const std::function<void(CArchive&)>& read) { bLoadFromDoc(doc, nFormat, aBytes, read); }
};

bool bSame(const CGPoint& a, const CGPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

CRArc arcOf(double dRadius) { return CRArc(CGPoint(0, 0), CGPoint(10, 0), dRadius); }
}

TEST(Arc, TheRadiusSignPicksTheCentreAndTooShortARadiusHasNone)
{
    struct Case { const char* pszName; double dRadius; bool bHasCentre; double cx, cy; } aCases[] = {
        {"half circle", 5.0, true, 5.0, 0.0},
        {"minor arc", 6.0, true, 5.0, -3.3166},
        {"major arc", -6.0, true, 5.0, 3.3166},
        {"too short", 4.0, false, 0, 0},
        {"no radius", 0.0, false, 0, 0},
    };
    for (const Case& c : aCases)
    {
        CRArc arc = arcOf(c.dRadius);
        CGPoint ptCentre(-99, -99);
        EXPECT_EQ(arc.bGetCentre(ptCentre), c.bHasCentre) << c.pszName;
        arc.GetCentrePnt(ptCentre);
        if (c.bHasCentre)
        {
            EXPECT_NEAR(ptCentre.x, c.cx, 1e-3) << c.pszName;
            EXPECT_NEAR(ptCentre.y, c.cy, 1e-3) << c.pszName;
        }
        else
            EXPECT_TRUE(bSame(ptCentre, CGPoint(-99, -99))) << c.pszName << ": nothing written without a centre";
    }
    // Drawn as the half circle from 2|r| along the chord back to the start.
    const CGPoint q = arcOf(4.0).ptGetDrawEnd();
    EXPECT_NEAR(q.x, 8.0, 1e-9);
    EXPECT_NEAR(q.y, 0.0, 1e-9);
    EXPECT_TRUE(bSame(arcOf(6.0).ptGetDrawEnd(), CGPoint(10, 0)));
}

TEST(Arc, MirroringKeepsItCounterClockwiseAndScalingScalesTheRadius)
{
    CRArc arc(CGPoint(0, 1), CGPoint(10, 2), 6.0);
    arc.vMirror(CGPoint(0, 0), 0.0);
    EXPECT_NEAR(arc.m_ptStart.x, 10.0, 1e-9);
    EXPECT_NEAR(arc.m_ptStart.y, -2.0, 1e-9);
    EXPECT_NEAR(arc.m_ptEnd.x, 0.0, 1e-9);
    EXPECT_NEAR(arc.m_ptEnd.y, -1.0, 1e-9);
    EXPECT_EQ(arc.m_dSignedRadius, 6.0);

    CRArc scaled = arcOf(6.0);
    scaled.vTransform(CRScaling(CGPoint(0, 0), -1.0));
    EXPECT_EQ(scaled.m_dSignedRadius, -6.0);
    EXPECT_NEAR(scaled.m_ptEnd.x, -10.0, 1e-9);

    // Moving the centre moves the ends with it.
    CRArc moved = arcOf(5.0);
    moved.vSetCentrePnt(CGPoint(7, 1));
    EXPECT_NEAR(moved.m_ptStart.x, 2.0, 1e-9);
    EXPECT_NEAR(moved.m_ptEnd.y, 1.0, 1e-9);
}

TEST(Arc, StoredFieldsFollowTheFormatBothWays)
{
    // Written and read alike: an older format gets only what it reads.
    struct Case { short nFormat; size_t nBytes; int nLayer; bool bColour; int nMask; } aCases[] = {
        {247, 64, 0, false, 3},
        {248, 68, 4, false, 3},
        {313, 75, 4, true, 3},
        {468, 79, 4, true, 5},
    };
    for (const Case& c : aCases)
    {
        CRArc arc(CGPoint(1, 2), CGPoint(3, 4), -7.5);
        arc.m_nLineType = 2;
        arc.m_nThickness = 4;
        arc.m_nLayer = 4;
        arc.m_nViewMask = 5;
        arc.m_PrintColor.vSet(RGB(1, 2, 3));
        arc.m_PrintColor.vSetUse(true);
        DocArchive io;
        io.vStore(c.nFormat, [&](CArchive& ar) { arc.Serialize(ar); });
        EXPECT_EQ(io.aBytes.size(), c.nBytes) << c.nFormat;
        CRArc back;
        io.vLoad(c.nFormat, [&](CArchive& ar) { back.Serialize(ar); });
        EXPECT_TRUE(bSame(back.m_ptEnd, CGPoint(3, 4))) << c.nFormat;
        EXPECT_EQ(back.m_dSignedRadius, -7.5) << c.nFormat;
        EXPECT_EQ(back.m_nLineType, 2) << c.nFormat;
        EXPECT_EQ(back.m_nThickness, 4) << c.nFormat;
        EXPECT_EQ(back.m_nLayer, c.nLayer) << c.nFormat;
        EXPECT_EQ(back.m_PrintColor.bUse, c.bColour) << c.nFormat;
        EXPECT_EQ(back.m_nViewMask, c.nMask) << c.nFormat;
    }
}

TEST(Arc, AnOversizedArcIsListedOnReadingNotOnSaving)
{
    CRArc arc = arcOf(-2000000.0);
    DocArchive io;
    io.vStore(589, [&](CArchive& ar) { arc.Serialize(ar); });
    EXPECT_EQ(io.doc.pGetInvalidObjects()->GetSize(), 0);
    CRArc back;
    io.vLoad(589, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(io.doc.pGetInvalidObjects()->GetSize(), 1);
    EXPECT_EQ(io.doc.pGetInvalidObjects()->GetAt(0), &back);
    EXPECT_FALSE(arcOf(1000000.0).bHasSize());
}

// A circle an edit made oversized after it was added is listed as invalid
// when the project is written, as one read in is; a radius at the limit is
// not, and each circle is listed once however often it is written.
TEST(CircleGeometry, AnOversizedCircleIsListedOnWritingAndOnReading)
{
    for (double dRadius : {1000000.0, 1000001.0})
    {
        const bool bOversized = dRadius > 1000000.0;
        CGCircle circle(CGPoint(0, 0), 1.0);
        circle.m_dRadius = dRadius;
        DocArchive io;
        io.vStore(589, [&](CArchive& ar) { circle.Serialize(ar); });
        io.vStore(589, [&](CArchive& ar) { circle.Serialize(ar); });
        ASSERT_EQ(io.doc.pGetInvalidObjects()->GetSize(), bOversized ? 1 : 0) << dRadius;
        CGCircle back;
        io.vLoad(589, [&](CArchive& ar) { back.Serialize(ar); });
        ASSERT_EQ(io.doc.pGetInvalidObjects()->GetSize(), bOversized ? 2 : 0) << dRadius;
        if (bOversized)
        {
            EXPECT_EQ(io.doc.pGetInvalidObjects()->GetAt(0), &circle);
            EXPECT_EQ(io.doc.pGetInvalidObjects()->GetAt(1), &back);
        }
    }
}

TEST(Arc, ReferencesFindTheNearEndAndAreStoredFromFormat321)
{
    CRArc arc = arcOf(6.0);
    CRID* pEnd = arc.pGetID(CGPoint(10.4, 0.4));
    ASSERT_NE(pEnd, nullptr);
    EXPECT_EQ(pEnd->nGetPart(), 1);
    EXPECT_EQ(arc.nGetRefCount(), 1);
    CGPoint p;
    EXPECT_TRUE(bSame(pEnd->GetPnt(p), CGPoint(10, 0)));
    EXPECT_EQ(arc.pGetID(CGPoint(10.6, 0.6)), nullptr);
    delete pEnd;
    EXPECT_EQ(arc.nGetRefCount(), 0);

    CRIDArc ref(0, &arc);
    DocArchive old;
    old.vStore(320, [&](CArchive& ar) { ref.Serialize(ar); });
    EXPECT_TRUE(old.aBytes.empty());

    CObArray aObjects;
    aObjects.Add(&arc);
    DocArchive io;
    io.vStore(321, [&](CArchive& ar) {
        ar.WriteObject(&arc);
        ref.Serialize(ar);
    });
    CRArc* pArc = nullptr;
    CRIDArc back;
    io.vLoad(321, [&](CArchive& ar) {
        ReadMeasObj(ar, reinterpret_cast<CRMeasObj*&>(pArc));
        back.Serialize(ar);
    });
    ASSERT_NE(pArc, nullptr);
    EXPECT_EQ(back.pGetObject(), pArc);
    EXPECT_EQ(back.nGetPart(), 0);
    EXPECT_EQ(pArc->nGetRefCount(), 1);
    EXPECT_TRUE(bSame(back.GetPnt(p), CGPoint(0, 0)));
    back.vSetObject(nullptr);
    delete pArc;
}

TEST(Arc, ScriptLinesNameTheEndFirst)
{
    CRArc arc(CGPoint(1, 2), CGPoint(3.456, 4), -6.0);
    arc.m_nLineType = 3;
    arc.m_nThickness = 2;
    CRScriptOut out;
    arc.vWriteScript(out);
    EXPECT_EQ(out.strGetText(), CString("LineType 3, 3\nArc 3.46,4.00,1.00,2.00,-6.00\n"));
}

class ArcProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vSetForcedDoc(&m_doc);
        m_doc.pGetLineTypeAr()->vAddStandardTypes();
    }
    void TearDown() override { vSetForcedDoc(nullptr); }
    CKapDoc m_doc;
};

TEST_F(ArcProperties, OnlyCommonValuesAreReported)
{
    CRArc a = arcOf(5), b = arcOf(6);
    a.m_nLineType = 2;
    b.m_nLineType = 3;
    a.m_nThickness = b.m_nThickness = 4;
    a.m_PrintColor.vSet(RGB(10, 20, 30));
    b.m_PrintColor.vSet(RGB(10, 20, 30));
    b.m_PrintColor.vSetUse(true);
    CRSelAr sel;
    sel.Add(&a);
    sel.Add(&b);
    std::unique_ptr<JsonObject> pProps(a.GetProperties(&sel));
    ASSERT_NE(pProps, nullptr);
    EXPECT_FALSE(pProps->HasKey(L"$VAR_LINE_LINETYPE"));
    EXPECT_FALSE(pProps->HasKey(L"$VAR_PC_USE_COLOR"));
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_LINE_THICKNESS"), 4.0);
    const JsonArray aColour = pProps->GetNamedValue(L"$VAR_PC_COLOR").GetArray();
    ASSERT_EQ(aColour.Size(), 3u);
    EXPECT_EQ(aColour.GetAt(2).GetNumber(), 30.0);
    const JsonArray aTypes = pProps->GetNamedValue(L"$VAR_LINE_LINETYPE_ARRAY").GetArray();
    ASSERT_EQ(aTypes.Size(), 9u);
    const JsonArray aThird = aTypes.GetAt(2).GetArray();
    ASSERT_EQ(aThird.Size(), 5u);
    const double aExpected[] = {3, 2, 200, 200, 50};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(aThird.GetAt(i).GetNumber(), aExpected[i]) << i;

    CRCircle circle(CGPoint(0, 0), 1);
    CRSelAr noArcs;
    noArcs.Add(&circle);
    EXPECT_EQ(a.GetProperties(&noArcs), nullptr);
    CRSelAr empty;
    EXPECT_EQ(a.GetProperties(&empty), nullptr);
}

TEST_F(ArcProperties, AppliedValuesAreCheckedForTheirKind)
{
    CRArc arc = arcOf(5);
    JsonObject props;
    JsonArray aColour;
    for (double d : {300.0, 0.0, 0.0})
        aColour.Append(JsonValue::CreateNumberValue(d));
    props.SetNamedValue(L"$VAR_PC_COLOR", JsonValue::CreateArrayValue(aColour));
    props.SetNamedValue(L"$VAR_LINE_THICKNESS", JsonValue::CreateNumberValue(3.9));
    props.SetNamedValue(L"$VAR_LINE_LINETYPE", JsonValue::CreateStringValue(std::wstring(L"2")));
    props.SetNamedValue(L"$VAR_PC_USE_COLOR", JsonValue::CreateBooleanValue(true));
    arc.vSetProperties(&props);
    EXPECT_EQ(arc.m_PrintColor.crGet(), RGB(44, 0, 0));
    EXPECT_EQ(arc.m_nThickness, 3);
    EXPECT_EQ(arc.m_nLineType, 0);
    EXPECT_TRUE(arc.m_PrintColor.bUse);

    JsonObject two;
    JsonArray aTwo;
    aTwo.Append(JsonValue::CreateNumberValue(1));
    aTwo.Append(JsonValue::CreateNumberValue(2));
    two.SetNamedValue(L"$VAR_PC_COLOR", JsonValue::CreateArrayValue(aTwo));
    arc.vSetProperties(&two);
    EXPECT_EQ(arc.m_PrintColor.crGet(), RGB(44, 0, 0));
}

TEST(Circle, StoredFieldsFollowTheFormatBothWays)
{
    // The geometry part: centre, radius and a 16-bit layer (view mask from 468).
    constexpr size_t nGeometry = 24 + 8 + 2;
    struct Case { short nFormat; size_t nBytes; int bFill; short nLineType; bool bColour; } aCases[] = {
        {236, nGeometry, 0, 0, false},
        {237, nGeometry + 8, 1, 0, false},
        {238, nGeometry + 12, 1, 5, false},
        {313, nGeometry + 19, 1, 5, true},
    };
    for (const Case& c : aCases)
    {
        CRCircle circle(CGPoint(1, 2), 3);
        circle.m_bFill = 1;
        circle.m_crFill = RGB(9, 8, 7);
        circle.m_nLineType = 5;
        circle.m_nThickness = 3;
        circle.m_PrintColor.vSetUse(true);
        DocArchive io;
        io.vStore(c.nFormat, [&](CArchive& ar) { circle.Serialize(ar); });
        EXPECT_EQ(io.aBytes.size(), c.nBytes) << c.nFormat;
        CRCircle back;
        io.vLoad(c.nFormat, [&](CArchive& ar) { back.Serialize(ar); });
        EXPECT_EQ(back.m_dRadius, 3.0) << c.nFormat;
        EXPECT_EQ(back.m_bFill, c.bFill) << c.nFormat;
        EXPECT_EQ(back.m_crFill, c.bFill ? RGB(9, 8, 7) : RGB(255, 255, 255)) << c.nFormat;
        EXPECT_EQ(back.m_nLineType, c.nLineType) << c.nFormat;
        EXPECT_EQ(back.m_nThickness, c.nLineType ? 3 : 1) << c.nFormat;
        EXPECT_EQ(back.m_PrintColor.bUse, c.bColour) << c.nFormat;
    }
}

TEST(Circle, IsNoCircleGeometryToKindTestsAndCopiesItsStyle)
{
    CRCircle circle(CGPoint(1, 2), 3);
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CGCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CRMeasObj)));
    circle.m_nLayer = 7;
    circle.m_bFill = 1;
    circle.m_PrintColor.vSet(RGB(1, 1, 1));
    const CRCircle copy(circle);
    EXPECT_EQ(copy.m_nLayer, 7);
    EXPECT_EQ(copy.m_bFill, 1);
    EXPECT_EQ(copy.m_PrintColor.crGet(), RGB(1, 1, 1));

    CRID* pRef = circle.pGetID(CGPoint(50, 50));
    CGPoint p;
    EXPECT_TRUE(bSame(pRef->GetPnt(p), CGPoint(1, 2)));
    EXPECT_EQ(circle.nGetRefCount(), 0);
    pRef->vSetObject(nullptr);
    delete pRef;
}

TEST(Circle, ScriptLinesCarryTheLineTypeValues)
{
    CKapDoc doc;
    doc.pGetLineTypeAr()->vAddStandardTypes();
    vSetForcedDoc(&doc);
    CRCircle circle(CGPoint(1, 2.005), 3);
    circle.m_nLineType = 2;
    circle.m_nThickness = 5;
    CRScriptOut out;
    circle.vWriteScript(out);
    circle.m_nLineType = 12;
    circle.vWriteScript(out);
    vSetForcedDoc(nullptr);
    EXPECT_EQ(out.strGetText(), CString("LineType 2, 4, 200.00, 200.00, 50.00\nCircle 1.00,2.00,3.00\n"
                                        "LineType 12, 4, 0.00, 0.00, 0.00\nCircle 1.00,2.00,3.00\n"));
}

TEST(PrintColor, StoredSwitchReadsAnyNonZeroAsOn)
{
    DocArchive io;
    io.vStore(589, [](CArchive& ar) { ar << (int)7 << (BYTE)1 << (BYTE)2 << (BYTE)3; });
    CRPrintColor colour;
    io.vLoad(589, [&](CArchive& ar) { colour.Serialize(ar); });
    EXPECT_TRUE(colour.bUse);
    EXPECT_EQ(colour.crGet(), RGB(1, 2, 3));
    colour.bUse = false;
    EXPECT_EQ(colour.crGetEffective(0), 0u);
}

TEST(LineTypes, OlderProjectsGetTheStandardSetAndNewerOnesTheirOwnTable)
{
    CRLineTypeAr table;
    table.nFindOrAdd(4, 1, 2, 3);
    DocArchive io;
    io.vStore(240, [&](CArchive& ar) { table.Serialize(ar); });
    CRLineTypeAr back;
    io.vLoad(240, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_TRUE(back.pGetType(0)->bEquals(CRUserLineType(4, 1, 2, 3)));

    CRLineTypeAr old;
    io.vLoad(239, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetSize(), 9);
    EXPECT_EQ(old.nFindOrAdd(1, 30, 90, 0), 4);
}
