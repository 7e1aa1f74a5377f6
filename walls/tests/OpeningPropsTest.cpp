// The properties pane's exchange with floor openings: which values several
// openings share, what is written back and when, and the joist-product
// trimmer template that stands for the opening's trimmers.
#include "runtime/tests/RuntimeTestSupport.h"

#include <memory>

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "platform/winrt/Json.h"
#include "truss/Truss.h"
#include "walls/ROpening.h"
#include "walls/ROpeningProps.h"

#include <gtest/gtest.h>

namespace {

class OpeningPropsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        vSetForcedDoc(m_doc.get());
        vDeleteLMTrimmerTemplate();
    }
    void TearDown() override
    {
        vDeleteLMTrimmerTemplate();
        m_doc->pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDrivesTest::TearDown();
    }
    std::unique_ptr<JsonObject> Props(CRFloorOpening& ref, std::initializer_list<CObject*> aSelected)
    {
        CRSelAr sel;
        for (CObject* p : aSelected)
            sel.Add(p);
        return std::unique_ptr<JsonObject>(ref.GetProperties(&sel));
    }
    // A joist-product trimmer lying along the opening's first edge.
    CRTruss* pEdgeTrimmer(const CROpening& o)
    {
        m_trimmer = std::make_unique<CRTruss>();
        m_trimmer->m_Type.m_nFamily = 8;
        m_trimmer->m_bJoistProductTrimmer = 1;
        m_trimmer->m_Pnt[0] = o.m_Outline[0];
        m_trimmer->m_Pnt[1] = o.m_Outline[1];
        m_trimmer->m_nEndType[0] = 2;
        m_trimmer->m_nEndType[1] = 3;
        m_trimmer->m_nHornDistance = 60;
        m_doc->pGetTrussAr()->Add(m_trimmer.get());
        return m_trimmer.get();
    }
    static bool bHas(const JsonObject& o, const wchar_t* pszKey) { return o.HasKey(pszKey); }

    std::unique_ptr<CKapDoc> m_doc;
    std::unique_ptr<CRTruss> m_trimmer;
};

TEST_F(OpeningPropsTest, WidthsWithinHalfAMillimetreAgreeAndShowTheLastRounded)
{
    CRFloorOpening a, b;
    a.m_dWidth = 1200.3;
    b.m_dWidth = 1200.7;
    auto pProps = Props(b, {&a, &b});
    ASSERT_TRUE(pProps);
    ASSERT_TRUE(bHas(*pProps, L"$VAR_OPEN_WIDTH"));
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_OPEN_WIDTH"), 1201.0);
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_OPEN_HEIGHT"), 1200.0);

    a.m_dWidth = 1200.0;
    b.m_dWidth = 1201.0;
    pProps = Props(b, {&a, &b});
    EXPECT_FALSE(bHas(*pProps, L"$VAR_OPEN_WIDTH"));
    EXPECT_TRUE(bHas(*pProps, L"$VAR_OPEN_HEIGHT"));
}

TEST_F(OpeningPropsTest, OnlyFloorOpeningsOfTheSelectionCount)
{
    CROpening roof;
    roof.m_dWidth = 3000.0;
    roof.m_bLoading = false;
    CRFloorOpening floor;
    auto pProps = Props(floor, {&roof, &floor});
    ASSERT_TRUE(pProps);
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_OPEN_WIDTH"), 1200.0);
    EXPECT_TRUE(pProps->GetNamedValue(L"$VAR_LOADING").GetBoolean());
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_LEVEL_TRIMMER"), 0.0);
    EXPECT_TRUE(pProps->GetNamedValue(L"$VAR_AUTOMATIC").GetBoolean());
    EXPECT_FALSE(bHas(*pProps, L"$SHOW_LM"));

    CRSelAr onlyRoof;
    onlyRoof.Add(&roof);
    EXPECT_EQ(floor.GetProperties(&onlyRoof), nullptr);
}

TEST_F(OpeningPropsTest, WrittenBackOnlyWhatChangedAndIsValid)
{
    CRFloorOpening o;
    o.vMakeOutline();
    auto set = [&](const wchar_t* pszKey, const JsonValue& v) {
        auto* p = new JsonObject;
        p->SetNamedValue(pszKey, v);
        o.vSetProperties(p);
    };
    set(L"$VAR_OPEN_WIDTH", JsonValue::CreateNumberValue(1200.04));
    EXPECT_DOUBLE_EQ(o.m_dWidth, 1200.0);
    set(L"$VAR_OPEN_WIDTH", JsonValue::CreateNumberValue(1500.0));
    EXPECT_DOUBLE_EQ(o.m_dWidth, 1500.0);
    // The corners follow the new width.
    EXPECT_NEAR(o.m_Outline[1].x, 1500.0, 1e-9);
    set(L"$VAR_LEVEL_TRIMMER", JsonValue::CreateNumberValue(2.0));
    EXPECT_EQ(o.m_nTrimmerLevel, 0);
    set(L"$VAR_LEVEL_TRIMMER", JsonValue::CreateBooleanValue(true));
    EXPECT_EQ(o.m_nTrimmerLevel, 0);
    set(L"$VAR_LEVEL_TRIMMER", JsonValue::CreateNumberValue(1.9));
    EXPECT_EQ(o.m_nTrimmerLevel, 1);
    set(L"$VAR_AUTOMATIC", JsonValue::CreateBooleanValue(false));
    EXPECT_TRUE(o.m_bManual);
    set(L"$VAR_TWOPLYJOISTS", JsonValue::CreateNumberValue(1.0));
    EXPECT_FALSE(o.m_bTwoPlyJoists);
    set(L"$VAR_TWOPLYJOISTS", JsonValue::CreateBooleanValue(true));
    EXPECT_TRUE(o.m_bTwoPlyJoists);
    set(L"$VAR_LOADING", JsonValue::CreateNullValue());
    EXPECT_TRUE(o.m_bLoading);

    // The equal-ends value alone touches no field of the opening.
    CRFloorOpening before(o);
    set(L"$VAR_EST_RIGHTEQUALSLEFT", JsonValue::CreateNumberValue(1.0));
    EXPECT_TRUE(bOpeningsAgree(OPENING_WIDTH, CObArray(), 0));
    CObArray aPair;
    aPair.Add(&before);
    aPair.Add(&o);
    for (int nCode = 0; nCode <= 28; ++nCode)
        EXPECT_TRUE(bOpeningsAgree(nCode, aPair, 0)) << nCode;
}

TEST_F(OpeningPropsTest, AgreementPassesOverOtherKindsAndNulls)
{
    CROpening roof;
    CRFloorOpening floorA, floorB;
    CRDeckingOpening deckA, deckB;
    floorB.m_adDeadLoad[1] = 300.0;
    deckB.m_dPitch = 10.0;
    CObArray a;
    a.Add(nullptr);
    a.Add(&roof);
    a.Add(&floorA);
    a.Add(&deckA);
    a.Add(&floorB);
    a.Add(&deckB);
    EXPECT_TRUE(bOpeningsAgree(OPENING_DEAD_LOAD, a, 0));
    EXPECT_FALSE(bOpeningsAgree(OPENING_DEAD_LOAD, a, 1));
    EXPECT_FALSE(bOpeningsAgree(OPENING_PITCH, a, 0));
    EXPECT_TRUE(bOpeningsAgree(OPENING_STAIR_TOP, a, 0));
    deckB.m_CrashDeckType.Data4[0] = 1;
    EXPECT_FALSE(bOpeningsAgree(OPENING_CRASH_DECK_TYPE, a, 0));
    // Decking openings default to decking use, the others do not.
    EXPECT_FALSE(bOpeningsAgree(OPENING_USE_FOR_DECKING, a, 0));
}

TEST_F(OpeningPropsTest, JoistProductTrimmerNeedsATrimmerOnAnEdge)
{
    CRFloorOpening o;
    o.m_bLMTrimmer = true;
    o.vMakeOutline();
    auto pProps = Props(o, {&o});
    EXPECT_FALSE(bHas(*pProps, L"$SHOW_LM"));
    EXPECT_EQ(pGetLMTrimmerTemplate(), nullptr);

    CRTruss* pTrimmer = pEdgeTrimmer(o);
    pProps = Props(o, {&o});
    ASSERT_NE(pGetLMTrimmerTemplate(), nullptr);
    EXPECT_EQ(pProps->GetNamedNumber(L"$SHOW_LM"), 1.0);
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_EST_LEFT"), 2.0);
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_EST_RIGHT"), 3.0);
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_EST_RIGHTEQUALSLEFT"), 0.0);
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_HORN_DISTANCE"), 60.0);

    auto* pEdit = new JsonObject;
    pEdit->SetNamedValue(L"$VAR_EST_RIGHT", JsonValue::CreateNumberValue(2.0));
    pEdit->SetNamedValue(L"$VAR_HORN_DISTANCE", JsonValue::CreateNumberValue(45.7));
    o.vSetProperties(pEdit);
    EXPECT_EQ(pTrimmer->m_nEndType[0], 2);
    EXPECT_EQ(pTrimmer->m_nEndType[1], 2);
    EXPECT_EQ(pTrimmer->m_nHornDistance, 45);

    // Switching the trimmer option off in the same edit keeps the template keys out.
    pEdit = new JsonObject;
    pEdit->SetNamedValue(L"$VAR_LM_AS_TRIMMER", JsonValue::CreateBooleanValue(false));
    pEdit->SetNamedValue(L"$VAR_HORN_DISTANCE", JsonValue::CreateNumberValue(80.0));
    o.vSetProperties(pEdit);
    EXPECT_FALSE(o.m_bLMTrimmer);
    EXPECT_EQ(pTrimmer->m_nHornDistance, 45);
}

TEST_F(OpeningPropsTest, ThePaneShowsAndWritesTheEndsOfTheOpeningShownNotOfTheOneBefore)
{
    // Two openings side by side, each framed by its own joist-product
    // trimmer; a third has the option set but no trimmer on any edge.
    CRFloorOpening a(CGPoint(0, 0), 0.0), b(CGPoint(5000, 0), 0.0), bare(CGPoint(10000, 0), 0.0);
    for (CRFloorOpening* p : {&a, &b, &bare})
    {
        p->m_bLMTrimmer = true;
        p->vMakeOutline();
    }
    CRTruss* pTrimmerA = pEdgeTrimmer(a);
    CRTruss trimmerB;
    trimmerB.m_Type.m_nFamily = 8;
    trimmerB.m_bJoistProductTrimmer = 1;
    trimmerB.m_Pnt[0] = b.m_Outline[0];
    trimmerB.m_Pnt[1] = b.m_Outline[1];
    trimmerB.m_nEndType[0] = trimmerB.m_nEndType[1] = 1;
    trimmerB.m_nHornDistance = 20;
    m_doc->pGetTrussAr()->Add(&trimmerB);

    auto pProps = Props(a, {&a});
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_EST_LEFT"), 2.0);
    pProps = Props(b, {&b});
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_EST_LEFT"), 1.0) << "b's own trimmer, not a's";
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_EST_RIGHT"), 1.0);
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_HORN_DISTANCE"), 20.0);

    // Changing only the horn distance of b leaves b's end types as they were.
    auto* pEdit = new JsonObject;
    pEdit->SetNamedValue(L"$VAR_HORN_DISTANCE", JsonValue::CreateNumberValue(35.0));
    b.vSetProperties(pEdit);
    EXPECT_EQ(trimmerB.m_nEndType[0], 1);
    EXPECT_EQ(trimmerB.m_nEndType[1], 1);
    EXPECT_EQ(trimmerB.m_nHornDistance, 35);
    EXPECT_EQ(pTrimmerA->m_nHornDistance, 60);

    // An opening without a trimmer of its own gets no trimmer fields, as
    // when nothing was shown before it.
    pProps = Props(bare, {&bare});
    EXPECT_FALSE(bHas(*pProps, L"$SHOW_LM"));
    EXPECT_EQ(pGetLMTrimmerTemplate(), nullptr);

    // The floor-opening command's template stands for the opening it is
    // making, which has no trimmer yet: showing it keeps that template.
    vNewLMTrimmerTemplate(m_doc.get());
    CRTruss* pCommandTemplate = pGetLMTrimmerTemplate();
    pProps = Props(bare, {&bare});
    EXPECT_EQ(pGetLMTrimmerTemplate(), pCommandTemplate);
    EXPECT_TRUE(bHas(*pProps, L"$SHOW_LM"));
    m_doc->pGetTrussAr()->RemoveAll();
}

TEST_F(OpeningPropsTest, EdgeJoistsAreFoundByOverlapOrByTheirEnds)
{
    CRFloorOpening o;
    o.vMakeOutline();
    CRTruss* pTrimmer = pEdgeTrimmer(o);
    // A longer trimmer along the same edge overlaps it.
    pTrimmer->m_Pnt[0] = CGPoint(-300.0, 0.0);
    pTrimmer->m_Pnt[1] = CGPoint(1500.0, 0.0);
    EXPECT_EQ(pFindEdgeJoist(m_doc.get(), o.m_Outline[0], o.m_Outline[1], true), pTrimmer);
    EXPECT_EQ(pFindEdgeJoist(m_doc.get(), o.m_Outline[0], o.m_Outline[1], false), nullptr);
    pTrimmer->m_Pnt[0] = o.m_Outline[0];
    pTrimmer->m_Pnt[1] = o.m_Outline[1];
    EXPECT_EQ(pFindEdgeJoist(m_doc.get(), o.m_Outline[0], o.m_Outline[1], false), pTrimmer);
    // A metal-web joist that is no trimmer does not count; trimmer timber does.
    pTrimmer->m_bJoistProductTrimmer = 0;
    EXPECT_EQ(pFindEdgeJoist(m_doc.get(), o.m_Outline[0], o.m_Outline[1], false), nullptr);
    pTrimmer->m_Type.m_nFamily = 5;
    pTrimmer->m_Type.m_nVariant = 15;
    EXPECT_EQ(pFindEdgeJoist(m_doc.get(), o.m_Outline[0], o.m_Outline[1], false), pTrimmer);
    // Beside the edge by more than 0.01 is not on it.
    pTrimmer->m_Pnt[0].y = pTrimmer->m_Pnt[1].y = 0.02;
    EXPECT_EQ(pFindEdgeJoist(m_doc.get(), o.m_Outline[0], o.m_Outline[1], true), nullptr);
}

} // namespace
