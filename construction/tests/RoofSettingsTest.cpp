// The wall page of the roof settings object: what the project sends, and
// what comes back into its wall types and wall placement settings.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "construction/RRoofSettings.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "walls/RWallType.h"

namespace roofsettingstest
{
// Each test works on its own document, which is also installed as the forced one because
// vApplyRoofSettings is given only the JSON and has to find the project itself. Tests fill the
// document's wall types and common values, then either read the page built from them or apply page
// text and look at the document again. The last test instead turns a built page into a separate
// type array.
class RoofSettingsTest : public RuntimeDrivesTest
{
protected:
    CKapDoc doc;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&doc);
    }
    void TearDown() override
    {
        // The forced pointer must go before the fixture is destroyed, since doc is a member and
        // the pointer would outlive it.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CRWallTypeAr& types() { return *doc.pGetWallTypeAr(); }
    // Returns the same object the array holds, so a test can go on changing the type and later
    // compare it by address.
    CRWallType* pAddType(const char* pszName, double dWidth, double a, double b, int nKind)
    {
        auto* p = new CRWallType(pszName, dWidth, a, b, nKind);
        types().Add(p);
        return p;
    }
    // Builds the settings afresh on every call, so the result shows the document as it is at that
    // moment.
    JsonObject page()
    {
        JsonObject settings;
        vBuildRoofSettings(&doc, settings);
        return settings.GetNamedValue(pszRoofSettingsWallPage).GetObject();
    }
    static JsonObject settingsOf(const std::wstring& strPageJson)
    {
        JsonObject settings;
        settings.SetNamedValue(pszRoofSettingsWallPage, JsonValue::CreateObjectValue(JsonObject::Parse(strPageJson)));
        return settings;
    }
};

TEST_F(RoofSettingsTest, TheProjectSendsItsWallTypesAndWallPlacement)
{
    {
        const JsonObject empty = page();
        EXPECT_EQ(empty.GetNamedArray(L"$WALL_TYPE_NAMES", JsonArray()).Size(), 0u);
        EXPECT_EQ(empty.GetNamedValue(L"$WALL_TYPE_DATA").GetObject().Size(), 0u);
        EXPECT_EQ(empty.GetNamedNumber(L"$SELECTED_TYPE"), 0.0);
    }
    pAddType("Outer", 300, 0, 300, 0);
    CRWallType* pCavity = pAddType("Cavity", 350, 100, 150, 1);
    // The constructor's 100 and 150 already are the first two layer values; with these two the
    // list has four, adding up to the width of 350.
    pCavity->m_arLayers.Add(50);
    pCavity->m_arLayers.Add(50);
    pCavity->m_PrintColor.vSetUse(true);
    pCavity->m_PrintColor.vSet(RGB(10, 20, 30));
    doc.vSetCurrentWallType(pCavity);
    doc.pGetCommon()->vSetInt(1, 2);
    // Direction is stored from one but sent from zero, so this 2 goes out as 1, while the
    // reference line's 2 goes out unchanged.
    doc.pGetCommon()->vSetInt(2, 2);
    doc.pGetCommon()->vSetReal(2, 2400);
    doc.pGetCommon()->vSetReal(31, -15);
    const JsonObject p = page();
    const JsonArray names = p.GetNamedArray(L"$WALL_TYPE_NAMES", JsonArray());
    ASSERT_EQ(names.Size(), 2u);
    EXPECT_EQ(names.GetStringAt(1), L"Cavity");
    EXPECT_EQ(p.GetNamedNumber(L"$SELECTED_TYPE"), 1.0);
    EXPECT_EQ(p.GetNamedNumber(L"$REFERENCE_LINE"), 2.0);
    EXPECT_EQ(p.GetNamedNumber(L"$DIRECTION"), 1.0) << "stored one-based";
    EXPECT_EQ(p.GetNamedNumber(L"$UPPER_EDGE"), 2400.0);
    EXPECT_EQ(p.GetNamedNumber(L"$ZDIFF"), -15.0);
    EXPECT_TRUE(p.HasKey(L"$INI_ENT_EXE"));
    const JsonObject cavity = p.GetNamedValue(L"$WALL_TYPE_DATA").GetObject().GetNamedValue(L"Cavity").GetObject();
    EXPECT_EQ(cavity.GetNamedNumber(L"$TYPE"), 1.0);
    EXPECT_EQ(cavity.GetNamedNumber(L"$WIDTH"), 350.0);
    EXPECT_TRUE(cavity.GetNamedValue(L"$CAVITY_WALL").GetBoolean());
    EXPECT_TRUE(cavity.GetNamedValue(L"$USE_COLOUR").GetBoolean());
    // The colour travels as the plain COLORREF number: 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_EQ(cavity.GetNamedNumber(L"$COLOUR"), (double)RGB(10, 20, 30));
    EXPECT_EQ(cavity.GetNamedArray(L"$DISTANCES", JsonArray()).Size(), 4u);
    EXPECT_EQ(cavity.GetNamedNumber(L"$WALLPLATE_DEPTH"), 50.0);

    // A current wall type outside the array counts as the first.
    CRWallType loose("Loose", 100, 0, 100, 0);
    doc.vSetCurrentWallType(&loose);
    EXPECT_EQ(page().GetNamedNumber(L"$SELECTED_TYPE"), 0.0);
    // loose lives on the stack and is gone before doc, so the document must not keep pointing to
    // it.
    doc.vSetCurrentWallType(nullptr);
}

TEST_F(RoofSettingsTest, WhatComesBackUpdatesAddsAndLeavesTypesAlone)
{
    CRWallType* pOuter = pAddType("Outer", 300, 0, 300, 0);
    pAddType("Inner", 100, 0, 100, 1);
    // This value and the next have no key in the page applied below, so they show that a missing
    // key leaves the stored value alone.
    doc.pGetCommon()->vSetInt(2, 3);
    doc.pGetCommon()->vSetReal(30, 77);
    vApplyRoofSettings(settingsOf(LR"({
        "$WALL_TYPE_NAMES": ["Outer", "Renamed", "NoData"],
        "$WALL_TYPE_DATA": {
            "Outer": {"$TYPE": 2, "$WIDTH": 250, "$CAVITY_WALL": false, "$DISTANCES": [10, 200, 40],
                      "$TEXTURE": "brick", "$TEXTURE_SCALE": 250, "$USE_COLOUR": true, "$COLOUR": 255},
            "Renamed": {"$TYPE": 1, "$WIDTH": 999, "$CAVITY_WALL": true, "$DISTANCES": [0, 100, 50, 100]}
        },
        "$SELECTED_TYPE": 2, "$REFERENCE_LINE": 1, "$UPPER_EDGE": 2700})"));
    ASSERT_EQ(types().GetSize(), 3) << "the renamed type is new, the old ones stay, no data no type";
    EXPECT_EQ(types().GetAt(1)->m_strName, "Inner");
    EXPECT_EQ(pOuter->m_nKind, 2);
    EXPECT_DOUBLE_EQ(pOuter->m_dWidth, 250.0) << "a plain wall's width is its own";
    // Of the three distances sent, the third, 40, is dropped because this is not a cavity wall.
    ASSERT_EQ(pOuter->m_arLayers.GetSize(), 2) << "and it keeps two layer values";
    EXPECT_DOUBLE_EQ(pOuter->m_arLayers[1], 200.0);
    EXPECT_EQ(pOuter->strGetTexture(), "brick");
    EXPECT_EQ(pOuter->nGetTextureFactor(), 250);
    EXPECT_TRUE(pOuter->m_PrintColor.bUse);
    EXPECT_EQ(pOuter->m_PrintColor.crGet(), (COLORREF)255);
    EXPECT_FALSE(pOuter->bIsSupport()) << "support defaults to off";
    CRWallType* pRenamed = types().GetAt(2);
    EXPECT_EQ(pRenamed->m_strName, "Renamed");
    // 0 + 100 + 50 + 100 = 250 replaces the 999 that was sent.
    EXPECT_DOUBLE_EQ(pRenamed->m_dWidth, 250.0) << "a cavity wall is as wide as its layers";
    EXPECT_EQ(pRenamed->nGetLayerCount(), 2);
    // The selected index counts in the document's array after the update, where 2 is Renamed; in
    // the names sent, 2 would be NoData.
    EXPECT_EQ(doc.pGetCurrentWallType(), pRenamed);
    EXPECT_EQ(doc.pGetCommon()->nGetInt(1), 1);
    EXPECT_EQ(doc.pGetCommon()->nGetInt(2), 3) << "no direction, no change";
    EXPECT_DOUBLE_EQ(doc.pGetCommon()->dGetReal(2), 2700.0);
    EXPECT_DOUBLE_EQ(doc.pGetCommon()->dGetReal(30), 77.0) << "an absent offset stays";

    // With three types the valid indexes are 0 to 2, so 3 is just past the end. Direction 0 is
    // stored as 1.
    vApplyRoofSettings(settingsOf(LR"({"$DIRECTION": 0, "$SELECTED_TYPE": 3})"));
    EXPECT_EQ(doc.pGetCommon()->nGetInt(2), 1);
    EXPECT_EQ(doc.pGetCurrentWallType(), pRenamed) << "an index past the types is ignored";
}

TEST_F(RoofSettingsTest, WallTypesSurviveTheRoundTrip)
{
    CRWallType* pType = pAddType("Outer", 300, 20, 280, 0);
    pType->vSetTexture("stone");
    pType->vSetTextureFactor(123);
    pType->vSetSupport(true);
    JsonObject settings;
    vBuildRoofSettings(&doc, settings);
    CRWallTypeAr aCopy;
    const JsonObject p = settings.GetNamedValue(pszRoofSettingsWallPage).GetObject();
    vWallTypesFromJson(p.GetNamedArray(L"$WALL_TYPE_NAMES", JsonArray()),
                       p.GetNamedValue(L"$WALL_TYPE_DATA").GetObject(), aCopy);
    ASSERT_EQ(aCopy.GetSize(), 1);
    EXPECT_TRUE(aCopy.GetAt(0)->bIsIdentical(*pType));
    EXPECT_TRUE(aCopy.GetAt(0)->bIsSupport());
    // The array does not free its elements, so the type created by the conversion is deleted here.
    delete aCopy.GetAt(0);
}
} // namespace roofsettingstest
