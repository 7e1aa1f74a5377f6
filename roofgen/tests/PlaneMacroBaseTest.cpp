// The plane macro base: the catalogue, the two dimension forms, the stored
// defaults, options, the outline from picked points, the plane builder and
// the vertical placement.
#include "PlaneMacroSupport.h"

#include "platform/afx/tests/ExpectAfxThrow.h"

#include <cmath>
#include <memory>

namespace
{

// Drives the roof plane macros directly on the fixture's document and compares whole value lists
// with what the macros leave there. A dimension list comes in two forms, a symmetric one with one
// value per letter and a full one with one value per label, and the number of values tells them
// apart. Saved values live in the document under the macro's m_nIndex, so tests of defaults,
// loading and pitches read them from there and not from the macro. Tests that build a roof set the
// dimensions first and pick the points after, because placing uses both. The helper here copies an
// MFC array into a vector so that a failed comparison shows the full list.
std::vector<double> aValues(const CArray<double, double>& a)
{
    std::vector<double> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

using PlaneMacroBase = PlaneMacroFixture;

// The position in the catalogue and m_nIndex are separate numbers: 1C stands third but has index
// 8. The index selects the macro's saved list in the document, so moving a macro in the catalogue
// must not change it.
TEST_F(PlaneMacroBase, CatalogueOrderCountsAndLabels)
{
    CObArray aMacros;
    CRPlaneMacroBas::vCreateAllMacros(&doc, aMacros, false);
    struct Row
    {
        const char* pszClass;
        int nIndex, nPick, nSym, nAll, nKind;
        const char* pszSym;
        const char* pszAll;
    };
    // The two counts equal the number of labels in the two strings and differ in every row, as in
    // 2A with 3 and 10. That difference lets GetLabels choose the form from a count alone.
    const Row aRows[] = {
        {"CRPlaneMacro1A", 0, 3, 3, 6, 3, "A|B|G", "A1|A2|B1|B2|G1|G2"},
        {"CRPlaneMacro1B", 1, 3, 4, 8, 5, "A|B|G|H", "A1|A2|B1|B2|G1|G2|H1|H2"},
        {"CRPlaneMacro1C", 8, 3, 7, 14, 5, "A|B|G|H|Z|M|N", "A1|A2|B1|B2|G1|G2|H1|H2|Z1|Z2|M1|M2|N1|N2"},
        {"CRPlaneMacro2A", 2, 4, 3, 10, 5, "A|B|G", "A1|A2|A3|A4|B1|B2|G1|G2|G3|G4"},
        {"CRPlaneMacro2B", 3, 4, 4, 12, 7, "A|B|G|H", "A1|A2|A3|A4|B1|B2|G1|G2|G3|G4|H1|H2"},
        {"CRPlaneMacro2C", 9, 4, 6, 16, 7, "A|B|G|H|M|N", "A1|A2|A3|B1|B2|B3|G1|G2|G3|G4|H1|H2|M1|M2|N1|N2"},
        {"CRPlaneMacro3A", 4, 4, 4, 11, 5, "A|B|G|H", "A1|A2|A3|A4|B1|B2|B3|G1|G2|H1|H2"},
        {"CRPlaneMacro3B", 5, 4, 4, 14, 8, "A|B|G|H", "A1|A2|A3|A4|B1|B2|B3|G1|G2|G3|H1|H2|H3|H4"},
        {"CRPlaneMacro3C", 10, 4, 6, 20, 8, "A|B|G|H|M|N",
         "A1|A2|A3|A4|B1|B2|B3|G1|G2|G3|H1|H2|H3|H4|M1|M2|M3|N1|N2|N3"},
        {"CRPlaneMacro5A", 6, 2, 3, 5, 4, "A|B|G", "A1|A2|B|G1|G2"},
        {"CRPlaneMacro5B", 7, 2, 4, 6, 5, "A|B|G|H", "A1|A2|B|G1|G2|H"},
        {"CRPlaneMacro5C", 11, 2, 6, 8, 5, "A|B|G|H|M|N", "A1|A2|B|G1|G2|H|M|N"},
        {"CRPlaneMacro6A", 12, 2, 3, 4, 0, "A|B|G", "A1|A2|B|G"},
        {"CRPlaneMacro6B", 13, 2, 5, 8, 3, "A|B|G|C|H", "A1|A2|B|G|C1|C2|H1|H2"},
        {"CRPlaneMacro6C", 14, 2, 4, 6, 3, "A|G|B|H", "A|G|B1|B2|H1|H2"},
    };
    ASSERT_EQ(aMacros.GetSize(), 15);
    for (int i = 0; i < 15; ++i)
    {
        auto* pMacro = static_cast<CRPlaneMacroBas*>(aMacros[i]);
        const Row& r = aRows[i];
        SCOPED_TRACE(r.pszClass);
        EXPECT_STREQ(pMacro->GetRuntimeClass()->m_lpszClassName, r.pszClass);
        EXPECT_EQ(pMacro->m_nIndex, r.nIndex);
        EXPECT_EQ(pMacro->m_nPickPnts, r.nPick);
        short nSym = 0, nAll = 0;
        pMacro->vGetDimCounts(nSym, nAll);
        EXPECT_EQ(nSym, r.nSym);
        EXPECT_EQ(nAll, r.nAll);
        EXPECT_EQ(pMacro->nGetKind(), r.nKind);
        EXPECT_STREQ(pMacro->GetLabels(nSym).GetString(), r.pszSym);
        EXPECT_STREQ(pMacro->GetLabels(nAll).GetString(), r.pszAll);
    }
    CObArray aReversed;
    CRPlaneMacroBas::vCreateAllMacros(&doc, aReversed, true);
    // The last argument gives an order of its own, not a plain reversal: that would put 6C first,
    // 3C at 6 and 1A last. Here 1C still closes its family, so the order within that family is
    // kept.
    EXPECT_STREQ(aReversed[0]->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro5A");
    EXPECT_STREQ(aReversed[6]->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro2A");
    EXPECT_STREQ(aReversed[14]->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro1C");
    for (INT_PTR i = 0; i < 15; ++i)
    {
        // CObArray holds bare pointers and deletes nothing. Each call made its own fifteen
        // objects, so both sets are released here.
        delete aMacros[i];
        delete aReversed[i];
    }
}

// Values are matched by the letter of their label, not by position. The second argument is the
// length of the form the list is in before the call.
TEST_F(PlaneMacroBase, SymmetricAndFullFormsConvertByFirstLetter)
{
    CRPlaneMacro6A macro(&doc);
    CArray<double, double> a;
    for (double d : {600.0, 300.0, 30.0})
        a.Add(d);
    // From "A|B|G" to "A1|A2|B|G": 600 goes to both A1 and A2, while 300 and 30 move up one place.
    macro.vConvertDimensions(a, 3);
    EXPECT_EQ(aValues(a), (std::vector<double> {600, 600, 300, 30}));
    a[1] = 650.0;
    macro.vConvertDimensions(a, 4);
    // Going back, the first value of a letter wins, so A1's 600 is kept and A2's 650 is lost. The
    // array keeps its length of four; only the first three values belong to the symmetric form.
    EXPECT_EQ(aValues(a), (std::vector<double> {600, 300, 30, 30}));

    CRPlaneMacro6C ridged(&doc);
    CArray<double, double> b;
    for (double d : {500.0, 27.0, 600.0, 60.0})
        b.Add(d);
    ridged.vConvertDimensions(b, 4);
    // In 6C the pitch stands second, "A|G|B|H", so 27 stays at index 1 and only B and H are
    // doubled.
    EXPECT_EQ(aValues(b), (std::vector<double> {500, 27, 600, 600, 60, 60}));

    CArray<double, double> empty;
    // Missing values count as 0, and the result still has the full length of four.
    macro.vConvertDimensions(empty, 3);
    EXPECT_EQ(aValues(empty), (std::vector<double> {0, 0, 0, 0}));
}

// The index counts from 0. Before the call with 7 the buffer holds "A2", so finding "B" shows that
// an index past the end yields the last piece and does not leave the buffer alone.
TEST_F(PlaneMacroBase, LabelTokenPicksThePieceOrKeepsTheLast)
{
    char sz[100] = "x";
    CRPlaneMacroBas::GetLabelToken(sz, 100, "A1|A2|B", 1);
    EXPECT_STREQ(sz, "A2");
    CRPlaneMacroBas::GetLabelToken(sz, 100, "A1|A2|B", 7);
    EXPECT_STREQ(sz, "B");
    CRPlaneMacroBas::GetLabelToken(sz, 100, "A1|A2|B", -1);
    EXPECT_STREQ(sz, "B");
}

// Columns count from 1, and the second argument is 0 for the symmetric form and 1 for the full
// one. The same number can mean different things: column 4 is H in the first form but B2 in the
// second.
TEST_F(PlaneMacroBase, PitchColumnsInBothForms)
{
    CRPlaneMacro1B macro(&doc);
    // Symmetric "A|B|G|H": G and H are pitches; full: G1..H2 are 5 to 8.
    EXPECT_FALSE(macro.bIsPitchColumn(2, 0));
    EXPECT_TRUE(macro.bIsPitchColumn(3, 0));
    EXPECT_TRUE(macro.bIsPitchColumn(4, 0));
    EXPECT_FALSE(macro.bIsPitchColumn(4, 1));
    EXPECT_TRUE(macro.bIsPitchColumn(5, 1));
    CRPlaneMacro6B dormer(&doc);
    // In "A1|A2|B|G|C1|C2|H1|H2" the lengths C1 and C2 lie between the pitches G and H1, so
    // pitches cannot be taken as the tail of the list.
    EXPECT_TRUE(dormer.bIsPitchColumn(4, 1));
    EXPECT_FALSE(dormer.bIsPitchColumn(5, 1));
    EXPECT_TRUE(dormer.bIsPitchColumn(7, 1));
}

TEST_F(PlaneMacroBase, ResetDimensionsGivesTheDefaults)
{
    // The reset writes the full form into the document's list for the macro's index, which is why
    // the result is read from the document.
    const auto aStored = [this](CRPlaneMacroBas& m) {
        m.vResetDimensions(&doc);
        return aValues(*doc.pGetPlaneMacroValues(m.m_nIndex));
    };
    CRPlaneMacro3A m3a(&doc);
    EXPECT_EQ(aStored(m3a), (std::vector<double> {500, 500, 500, 500, 500, 500, 500, 27, 27, 27, 27}));
    CRPlaneMacro1C m1c(&doc);
    EXPECT_EQ(aStored(m1c), (std::vector<double> {500, 500, 500, 500, 27, 27, 27, 27, 2000, 2000, 2000, 2000, 2000, 2000}));
    CRPlaneMacro6B m6b(&doc);
    // A letter has no default common to all macros: H is 27 in 3A but 60 here, and B is 500 here
    // but 600 in 6C.
    EXPECT_EQ(aStored(m6b), (std::vector<double> {500, 500, 500, 27, 600, 600, 60, 60}));
    CRPlaneMacro6C m6c(&doc);
    EXPECT_EQ(aStored(m6c), (std::vector<double> {500, 27, 600, 600, 60, 60}));
}

// The check expects the full form, here "A1|A2|B1|B2|G1|G2". A pitch of exactly 90 must pass
// because it stands for a gable, which is built without a roof plane.
TEST_F(PlaneMacroBase, ValidDimensionsCheckCountAndPitches)
{
    CRPlaneMacro1A macro(&doc);
    struct Case
    {
        const char* pszName;
        std::vector<double> aDims;
        bool bValid;
    } aCases[] = {
        {"good", {500, 500, 500, 500, 30, 45}, true},
        {"too short", {500, 500, 500, 500, 30}, false},
        {"pitch zero", {500, 500, 500, 500, 0, 45}, false},
        {"pitch above 90", {500, 500, 500, 500, 30, -91}, false},
        {"gable 90", {500, 500, 500, 500, 90, 45}, true},
        {"zero length is fine", {0, 500, 500, 500, 30, 45}, true},
    };
    for (const Case& c : aCases)
    {
        CArray<double, double> a;
        for (double d : c.aDims)
            a.Add(d);
        EXPECT_EQ(macro.bValidDimensions(a), c.bValid) << c.pszName;
    }
    CRPlaneMacro6B dormer(&doc);
    CArray<double, double> a;
    // Index 3 is G, the one pitch of this macro shown to accept 0. Index 7 is H2, where 0 is
    // refused.
    for (double d : {500.0, 500.0, 500.0, 0.0, 600.0, 600.0, 60.0, 60.0})
        a.Add(d);
    EXPECT_TRUE(dormer.bValidDimensions(a)) << "the dormer pitch may be 0";
    a[7] = 0.0;
    EXPECT_FALSE(dormer.bValidDimensions(a));
}

TEST_F(PlaneMacroBase, StoredListsRoundTripAndDropSurplusValues)
{
    CRPlaneMacro5A macro(&doc);
    macro.vResetDimensions(&doc);
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 589, [&](CArchive& ar) { macro.Serialize(ar); });
    // A stored list is a two-byte count followed by eight bytes per value, so five values take 42
    // bytes. The count's low byte comes first.
    ASSERT_EQ(aBytes.size(), 2u + 5 * 8);
    EXPECT_EQ(aBytes[0], 5);

    // Seven values stored by an older program: the macro keeps five.
    CRPrimitiveTypeAr<double> aLong;
    for (double d : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0})
        aLong.Add(d);
    std::vector<BYTE> aLongBytes = aStoreInDoc(doc, 589, [&](CArchive& ar) { aLong.Serialize(ar); });
    EXPECT_TRUE(bLoadFromDoc(doc, 589, aLongBytes, [&](CArchive& ar) { macro.Serialize(ar); }));
    EXPECT_EQ(aValues(*doc.pGetPlaneMacroValues(6)), (std::vector<double> {1, 2, 3, 4, 5}));

    // The dummy accepts a list of any macro's shape but keeps none of it: saving it again writes a
    // count of 0 and no values.
    CRPlaneMDummy dummy(&doc);
    EXPECT_TRUE(bLoadFromDoc(doc, 589, aLongBytes, [&](CArchive& ar) { dummy.Serialize(ar); }));
    std::vector<BYTE> aEmpty = aStoreInDoc(doc, 589, [&](CArchive& ar) { dummy.Serialize(ar); });
    EXPECT_EQ(aEmpty, (std::vector<BYTE> {0, 0}));
}

// Each input value equals its own position, so an expected list shows where every value came from.
// At 320 the value at 5 moves to 3, and those at 3 and 4 move up one; at 324 the order is already
// the present one and nothing moves.
TEST_F(PlaneMacroBase, OldCheekDormerListsAreReordered)
{
    CRPlaneMacro6B macro(&doc);
    const auto aLoad = [&](short nFormat, std::vector<double> aIn) {
        CRPrimitiveTypeAr<double> a;
        for (double d : aIn)
            a.Add(d);
        std::vector<BYTE> aBytes = aStoreInDoc(doc, nFormat, [&](CArchive& ar) { a.Serialize(ar); });
        EXPECT_TRUE(bLoadFromDoc(doc, nFormat, aBytes, [&](CArchive& ar) { macro.Serialize(ar); }));
        return aValues(*doc.pGetPlaneMacroValues(13));
    };
    EXPECT_EQ(aLoad(317, {0, 1, 2, 3, 4, 5}), (std::vector<double> {0, 1, 2, 600, 3, 600, 4, 5}));
    EXPECT_EQ(aLoad(320, {0, 1, 2, 3, 4, 5, 6, 7}), (std::vector<double> {0, 1, 2, 5, 3, 4, 6, 7}));
    EXPECT_EQ(aLoad(324, {0, 1, 2, 3, 4, 5, 6, 7}), (std::vector<double> {0, 1, 2, 3, 4, 5, 6, 7}));
}

// In the full form, options 13 to 16 are columns 0 to 3, and the partner of an option stands two
// columns away: 15 sets column 2 and clears column 0. The pair at columns 1 and 3 is not touched
// by that.
TEST_F(PlaneMacroBase, ExclusiveOptionPairs)
{
    CRPlaneMacro2C macro(&doc);
    CArray<int, int> aStates;
    for (int v : {1, 0, 0, 1})
        aStates.Add(v);
    macro.vSetOptions(13, 1, aStates);
    EXPECT_EQ(aStates[0], 1) << "an option already set stays";
    EXPECT_EQ(aStates[2], 0);
    macro.vSetOptions(15, 1, aStates);
    EXPECT_EQ(aStates[2], 1);
    EXPECT_EQ(aStates[0], 0) << "the partner is cleared";
    // Grouped: group 5 is column 0, group 6 column 1.
    CArray<int, int> aGroups;
    aGroups.Add(0);
    aGroups.Add(1);
    macro.vSetOptions(5, 0, aGroups);
    EXPECT_EQ(aGroups[0], 1);
    EXPECT_EQ(aGroups[1], 0);

    macro.vSetOption(14, 1, 1);
    EXPECT_EQ(macro.nGetOption(14, 1), 1);
    // Setting group 6 sets both of its members, 15 and 16. The last argument again names the form,
    // and a group number exists only in the grouped one.
    macro.vSetOption(6, 0, 1);
    EXPECT_EQ(macro.nGetOption(15, 1), 1);
    EXPECT_EQ(macro.nGetOption(16, 1), 1);
    EXPECT_TRUE(macro.bHasOption(6, 0));
    EXPECT_FALSE(macro.bHasOption(6, 1));
}

// The outline is turned about the first point until the first side runs along x. The side points
// at 90 degrees, so the offset (0, 4000) becomes (4000, 0), giving (5000, 1000), and (-4000, 4000)
// becomes (4000, 4000), giving (5000, 5000).
TEST_F(PlaneMacroBase, PickedPointsGiveTheLocalFrame)
{
    CRPlaneMacro1A macro(&doc);
    vPick(macro, {{1000, 1000}, {1000, 5000}, {-3000, 5000}});
    EXPECT_DOUBLE_EQ(macro.m_dAngle, 90.0);
    ASSERT_EQ(macro.m_Outline.GetSize(), 3);
    EXPECT_NEAR(macro.m_Outline[1].x, 5000.0, 1e-9);
    EXPECT_NEAR(macro.m_Outline[1].y, 1000.0, 1e-9);
    EXPECT_NEAR(macro.m_Outline[2].y, 5000.0, 1e-9) << "the building lies to the left";
    EXPECT_TRUE(macro.m_bPicked);

    CRPlaneMacro5A two(&doc);
    // Two equal points have no direction; the angle is then 0.
    vPick(two, {{300, 300}, {300, 300}});
    EXPECT_EQ(two.m_dAngle, 0.0);
    CRPlaneMacro1A few(&doc);
    vPick(few, {{0, 0}, {1, 0}});
    EXPECT_EQ(few.m_Outline.GetSize(), 0) << "too few points do nothing";
}

// A pitch of 90 yields no plane, but its entry in m_Surfaces stays as null so that the other
// indices keep their meaning. Code that walks the array must expect null; m_Planes and the
// document hold only the plane that was made.
TEST_F(PlaneMacroBase, AGablePitchLeavesANullEntry)
{
    CRPlaneMacro1A macro(&doc);
    vSetDims(macro, {500, 500, 300, 300, 90, 30});
    vPlace(macro, {{0, 0}, {10000, 0}, {10000, 8000}});
    ASSERT_EQ(macro.m_Surfaces.GetSize(), 2);
    ASSERT_NE(macro.m_Surfaces.GetAt(0), nullptr);
    EXPECT_EQ(macro.m_Surfaces.GetAt(1), nullptr);
    EXPECT_EQ(macro.m_Planes.GetSize(), 1);
    EXPECT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 1);
    EXPECT_EQ(macro.pGetFirstSurface(), macro.m_Surfaces.GetAt(0));
    EXPECT_EQ(macro.pGetSurface(5), nullptr);

    // Deleting also forgets the picked points, so the macro has to be placed again before it can
    // build.
    macro.vDeletePlanes();
    EXPECT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 0);
    EXPECT_EQ(macro.m_Outline.GetSize(), 0);
    EXPECT_FALSE(macro.m_bPicked);
}

// The ten dimensions are complete, but no points were picked and 2A needs four. The error comes
// before any plane reaches the document.
TEST_F(PlaneMacroBase, ShortOutlineRaisesTheInvalidArgumentError)
{
    CRPlaneMacro2A macro(&doc);
    vSetDims(macro, {500, 500, 500, 500, 500, 500, 30, 30, 30, 30});
    EXPECT_AFX_THROW(macro.vBuildOutline(), CInvalidArgException);
    EXPECT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 0);
}

TEST_F(PlaneMacroBase, MoveToHeightThroughAPoint)
{
    CRPlaneMacro1A macro(&doc);
    // With all lengths 0 the eave lies on the picked line, which makes the heights below easy to
    // follow.
    vSetDims(macro, {0, 0, 0, 0, 45, 45});
    vPlace(macro, {{0, 0}, {10000, 0}, {10000, 8000}});
    CRRoofSurface* pFront = macro.m_Surfaces.pGetSurface(0);
    ASSERT_NE(pFront, nullptr);
    // The front eave at y 0 rises 45 degrees inwards: 1000 at y 1000.
    macro.vMoveToHeightAt(CGPoint(5000, 1000, 3500));
    EXPECT_NEAR(dZAt(pFront, 5000, 1000), 3500.0, 1e-6);
    // The base is 1000 below the requested point: 3500 - 1000 = 2500.
    EXPECT_NEAR(pFront->dGetBaseHeight(0), 2500.0, 1e-6);
    EXPECT_NEAR(macro.dGetRoofZAt(CGPoint(5000, 1000)), 3500.0, 1e-6);

    // Outside every surface the one whose height there is nearest decides.
    macro.vMoveToHeightAt(CGPoint(5000, -1000, 1500));
    // Extended outwards, the front plane falls to 2500 - 1000 = 1500 at y -1000, which is the
    // height asked for.
    EXPECT_NEAR(dZAt(pFront, 5000, -1000), 1500.0, 1e-6);
}

// The change goes straight to the document's list. Labels A1 to B2 keep 500, and G1 to H2 take the
// new value.
TEST_F(PlaneMacroBase, SettingAllPitchesTouchesOnlyPitches)
{
    CRPlaneMacro1B macro(&doc);
    macro.vResetDimensions(&doc);
    macro.vSetAllPitches(35.0);
    EXPECT_EQ(aValues(*doc.pGetPlaneMacroValues(1)), (std::vector<double> {500, 500, 500, 500, 35, 35, 35, 35}));
}

} // namespace
