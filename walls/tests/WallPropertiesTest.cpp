// What walls hand the properties pane and take back: values shared by the
// selection or by the whole wall runs, the comparison behind both, and an
// edit reaching the run only when it changes the receiver.
#include "RWallTestSupport.h"

#include "core/RSelAr.h"
#include "platform/winrt/Json.h"

#include <memory>

namespace
{

// The helpers wrap what these tests repeat: joining walls, asking for properties, comparing and
// setting. A run is the set of walls reachable over such joints, whether selected or not.
class WallProperties : public WallDocTest
{
protected:
    // Joins the end of a (index 1) to the start of b (index 0). Both the pointers and the linked
    // flags are set in both directions, so that the run can be followed from either wall.
    static void vLinkEnds(CRWall* a, CRWall* b)
    {
        a->vSetLink(1, CRWall::LINK_END, b);
        b->vSetLink(0, CRWall::LINK_END, a);
        a->vSetLinked(1, 1);
        b->vSetLinked(0, 1);
    }
    // The receiver answers for the whole selection passed in. The result belongs to the caller and
    // is null when no project is active, so tests check it before use.
    static std::unique_ptr<JsonObject> Props(CRWall* pReceiver, std::initializer_list<CRWall*> aSelected)
    {
        CRSelAr sel;
        for (CRWall* p : aSelected)
            sel.Add(p);
        return std::unique_ptr<JsonObject>(pReceiver->GetProperties(&sel));
    }
    static bool bSame(int nCriterion, std::initializer_list<CRWall*> a)
    {
        CRWallAr aWalls;
        for (CRWall* p : a)
            aWalls.Add(p);
        return CRWall::bIdentical(nCriterion, aWalls);
    }
    static void vSet(CRWall* p, const wchar_t* pszJson)
    {
        p->vSetProperties(new JsonObject(JsonObject::Parse(pszJson)));
    }
};

TEST_F(WallProperties, QuantitiesCompareExactlyOrWithinAHundredthAsTheirKindIs)
{
    struct Case
    {
        const char* pszName;
        int nCriterion;
        void (*pfnChange)(CRWall&);
        bool bIdentical;
    };
    // Each case changes one thing on the second wall and names the quantity compared. Plate
    // differences 0.01 apart still agree and 0.02 do not, while flags and sides must be equal.
    // Numbers outside the known quantities, such as 0 and 36, find no difference even where the
    // walls do differ.
    const Case aCases[] = {
        {"same type", 1, [](CRWall&) {}, true},
        {"other reference side", 2, [](CRWall& w) { w.nRef = 3; }, false},
        {"plate difference 0.01 apart", 24, [](CRWall& w) { w.dPlateDiff += 0.01; }, true},
        {"plate difference 0.02 apart", 24, [](CRWall& w) { w.dPlateDiff += 0.02; }, false},
        {"upper edge at the end 0.005 apart", 21, [](CRWall& w) { w.vSetZ(1, CRWall::LEVEL_UPPER, 2400.005); }, true},
        {"upper edge at the end 1 apart", 21, [](CRWall& w) { w.vSetZ(1, CRWall::LEVEL_UPPER, 2401.0); }, false},
        {"upper edge compared without the plate", 17, [](CRWall& w) { w.bSupporting = 0; }, true},
        {"supporting", 28, [](CRWall& w) { w.bSupporting = 0; }, false},
        {"linked only by flag, no wall", 5, [](CRWall& w) { w.vSetLinked(0, 1); }, true},
        {"gable bracket", 35, [](CRWall& w) { w.bGableBracket = 0; }, false},
        {"start x", 15, [](CRWall& w) { w.PntStart.x += 0.5; }, false},
        {"no such quantity", 36, [](CRWall& w) { w.nRef = 3; }, true},
        {"quantity 0", 0, [](CRWall& w) { w.nRef = 3; }, true},
    };
    for (const Case& c : aCases)
    {
        CRWall* a = pAddWall(0, 0, 4000, 0);
        CRWall* b = pAddWall(0, 1000, 4000, 1000);
        // Both walls start at the same x, so the 0.5 added in the "start x" case is the sole
        // difference there.
        b->PntStart.x = a->PntStart.x;
        c.pfnChange(*b);
        EXPECT_EQ(bSame(c.nCriterion, {a, b}), c.bIdentical) << c.pszName;
        // Swapping the walls must not change the answer; a comparison that depended on which wall
        // comes first would fail here.
        EXPECT_EQ(bSame(c.nCriterion, {b, a}), c.bIdentical) << c.pszName << ", other way";
    }
}

TEST_F(WallProperties, OneWallOrNoneAgreesAndNoProjectAgreesOnNothing)
{
    CRWall* a = pAddWall(0, 0, 4000, 0);
    EXPECT_TRUE(bSame(2, {a}));
    EXPECT_TRUE(bSame(2, {}));
    vSetForcedDoc(nullptr);
    ASSERT_EQ(pGetActiveDoc(), nullptr);
    // The results are kept in locals while no project is active and checked after the project is
    // back.
    const bool bWithoutProject = bSame(2, {a});
    const bool bNoObject = Props(a, {a}) == nullptr;
    vSet(a, L"{\"$VAR_MEMBER_ZLOWER\": 50}");
    vSetForcedDoc(&m_doc);
    EXPECT_FALSE(bWithoutProject);
    EXPECT_TRUE(bNoObject);
    // The edit to 50 was made without a project and has to be ignored, so the lower edge is still
    // 0.
    EXPECT_EQ(a->dGetRawZ(0, CRWall::LEVEL_LOWER), 0.0);
}

TEST_F(WallProperties, RunWideTypeAndEdgesBesideTheSelectedWallsOwnValues)
{
    // Two selected walls of one type, the second higher at the top; the
    // first is joined end to end with an unselected cavity wall.
    CRWall* a = pAddWall(0, 0, 4000, 0);
    CRWall* b = pAddWall(0, 2000, 4000, 2000);
    CRWall* c = pAddWall(4000, 0, 4000, 3000, m_pCavity);
    vLinkEnds(a, c);
    b->vSetZ(0, CRWall::LEVEL_UPPER, 2600.0);
    b->vSetZ(1, CRWall::LEVEL_UPPER, 2600.0);
    // The selection is a and b, but the run-wide keys also take in c through its joint with a.
    // That is why the run has no common type while the member type is still "Single".
    auto p = Props(a, {a, b});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetNamedArray(L"$VAR_WALL_TYPE_ARRAY", JsonArray()).Size(), 2u);
    EXPECT_FALSE(p->HasKey(L"$VAR_WALLTYPE")) << "the run holds a cavity wall";
    EXPECT_TRUE(p->GetNamedBoolean(L"$VAR_PLATE_DIFF_ENABLED")) << "no common type";
    EXPECT_EQ(p->GetNamedString(L"$VAR_MEMBERTYPE"), std::wstring(L"Single"));
    // The upper edges are 2400 and 2600, and a value that is not shared is left out instead of
    // being given as a number. The lower edges are all 0, so those keys are present.
    EXPECT_FALSE(p->HasKey(L"$VAR_ZUPPER"));
    EXPECT_FALSE(p->HasKey(L"$VAR_MEMBER_ZUPPER"));
    EXPECT_EQ(p->GetNamedNumber(L"$VAR_ZLOWER"), 0.0);
    EXPECT_EQ(p->GetNamedNumber(L"$VAR_MEMBER_ZLOWER"), 0.0);
    EXPECT_TRUE(p->GetNamedBoolean(L"$VAR_SUPPORTING"));
    // Counts the selected walls; c belongs to the run but not to this number.
    EXPECT_EQ(p->GetNamedNumber(L"$VAR_NUM_OBJECTS"), 2.0);

    // Wall b has no joints, so its run is just itself, and type and upper edge are present again.
    auto pB = Props(b, {b});
    ASSERT_TRUE(pB);
    EXPECT_EQ(pB->GetNamedString(L"$VAR_WALLTYPE"), std::wstring(L"Single"));
    EXPECT_FALSE(pB->GetNamedBoolean(L"$VAR_PLATE_DIFF_ENABLED")) << "one layer";
    EXPECT_EQ(pB->GetNamedNumber(L"$VAR_ZUPPER"), 2600.0);

    auto pC = Props(c, {c});
    ASSERT_TRUE(pC);
    EXPECT_TRUE(pC->GetNamedBoolean(L"$VAR_PLATE_DIFF_ENABLED")) << "two layers";
}

TEST_F(WallProperties, AnEdgeIsOneValueOnlyWhileItsEndsLieWithinATenth)
{
    // The start is at 2400, so the ends differ by 0.0625 or 0.125, above and below. These are
    // exact in binary, so the cases fall clearly on either side of 0.1 without rounding.
    const struct
    {
        double dEnd;
        bool bShown;
    } aCases[] = {{2400.0625, true}, {2400.125, false}, {2399.9375, true}, {2399.875, false}};
    for (const auto& c : aCases)
    {
        CRWall* a = pAddWall(0, 0, 4000, 0);
        a->vSetZ(1, CRWall::LEVEL_UPPER, c.dEnd);
        auto p = Props(a, {a});
        ASSERT_TRUE(p);
        EXPECT_EQ(p->HasKey(L"$VAR_ZUPPER"), c.bShown) << c.dEnd;
        if (c.bShown)
            EXPECT_EQ(p->GetNamedNumber(L"$VAR_ZUPPER"), 2400.0) << "the start's value";
    }
}

TEST_F(WallProperties, ARingIsCollectedOncePerWall)
{
    CRWall* a = pAddWall(0, 0, 4000, 0);
    CRWall* b = pAddWall(4000, 0, 4000, 3000);
    CRWall* c = pAddWall(4000, 3000, 0, 3000);
    CRWall* d = pAddWall(0, 3000, 0, 0);
    vLinkEnds(a, b);
    vLinkEnds(b, c);
    vLinkEnds(c, d);
    vLinkEnds(d, a);
    // The caller puts the starting wall into the array before collecting. The walk then has to
    // recognise walls already there, or it would go round the closed ring without end.
    CRWallAr aRun;
    aRun.Add(b);
    b->vCollectRun(aRun);
    // Four entries with each of the four walls found once leave no room for duplicates or strays.
    ASSERT_EQ(aRun.GetSize(), 4);
    for (CRWall* w : {a, b, c, d})
    {
        int nTimes = 0;
        for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
            nTimes += aRun.GetAt(i) == w ? 1 : 0;
        EXPECT_EQ(nTimes, 1);
    }
}

TEST_F(WallProperties, AnEdgeTheReceiverAlreadyHasLeavesItsRunAlone)
{
    CRWall* a = pAddWall(0, 0, 4000, 0);
    CRWall* b = pAddWall(4000, 0, 4000, 3000);
    vLinkEnds(a, b);
    b->vSetZ(0, CRWall::LEVEL_LOWER, 100.0);
    b->vSetZ(1, CRWall::LEVEL_LOWER, 100.0);
    // Wall a is already at 0, so the edit changes nothing on it and is not passed on, although b
    // differs at 100.
    vSet(a, L"{\"$VAR_ZLOWER\": 0}");
    EXPECT_EQ(b->dGetRawZ(0, CRWall::LEVEL_LOWER), 100.0) << "nothing changed on the receiver";

    // 250 is new to a, so it goes to the whole run, replacing b's 100 at both ends. The plate
    // difference spreads in the same way.
    vSet(a, L"{\"$VAR_ZLOWER\": 250, \"$VAR_PLATE_DIFF\": 7}");
    for (CRWall* w : {a, b})
    {
        for (short n = 0; n < 2; ++n)
            EXPECT_EQ(w->dGetRawZ(n, CRWall::LEVEL_LOWER), 250.0);
        EXPECT_EQ(w->dPlateDiff, 7.0);
    }
}

TEST_F(WallProperties, TypesByNameForTheRunOrTheReceiverAndWrongValuesIgnored)
{
    CRWall* a = pAddWall(0, 0, 4000, 0);
    CRWall* b = pAddWall(4000, 0, 4000, 3000);
    vLinkEnds(a, b);
    // Three bad values in one object: an unknown type name, a text for a number and a number for a
    // yes or no. Each is skipped and the wall keeps what it had.
    vSet(a, L"{\"$VAR_WALLTYPE\": \"Brick\", \"$VAR_ZUPPER\": \"high\", \"$VAR_SUPPORTING\": 0}");
    EXPECT_EQ(a->pGetType(), m_pSingle) << "an unknown type name";
    EXPECT_EQ(a->dGetRawZ(0, CRWall::LEVEL_UPPER), 2400.0) << "a text is no height";
    EXPECT_TRUE(a->bIsSupporting()) << "a number is no yes or no";

    vSet(a, L"{\"$VAR_WALLTYPE\": \"Cavity\"}");
    EXPECT_EQ(a->pGetType(), m_pCavity);
    EXPECT_EQ(b->pGetType(), m_pCavity) << "the run takes the run-wide type";

    // The MEMBER keys, the supporting flag and the height from the roof act on the receiver alone,
    // in contrast to the run-wide type set just before.
    vSet(a, L"{\"$VAR_MEMBERTYPE\": \"Single\", \"$VAR_SUPPORTING\": false, \"$VAR_HEIGHT_FROM_PLANE\": true, "
            L"\"$VAR_MEMBER_ZUPPER\": 2500}");
    EXPECT_EQ(a->pGetType(), m_pSingle);
    EXPECT_EQ(b->pGetType(), m_pCavity) << "the member values are the receiver's alone";
    EXPECT_FALSE(a->bIsSupporting());
    EXPECT_TRUE(a->bHeightFromRoof());
    EXPECT_EQ(a->dGetRawZ(1, CRWall::LEVEL_UPPER), 2500.0);
    EXPECT_EQ(b->dGetRawZ(0, CRWall::LEVEL_UPPER), 2400.0);
}

} // namespace
