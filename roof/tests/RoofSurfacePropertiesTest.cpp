// What roof surfaces hand the properties pane and take back: a value shows
// only while every selected surface shares it, and an edit writes exactly
// the values whose keys arrive with the right type.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/winrt/Json.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RoofPitchText.h"
#include "roof/tests/ClosedPlane.h"

#include <memory>

namespace
{

// Drives roof surfaces through the three calls behind the properties pane. Each test builds
// surfaces on one closed plane of the active document, then compares them with bAllSurfacesAgree,
// reads them with GetProperties into JSON, or writes them with vSetProperties from JSON. The
// document must be the active one for this, since reading gives nothing without it. Overhang is
// checked on the document, the other edited values on the surface. A separate table test at the
// end covers pitch texts and needs no document.
struct SurfaceProperties : public ::testing::Test
{
    CKapDoc doc;
    CRRoofPlane* pPlane = nullptr;

    void SetUp() override
    {
        vSetForcedDoc(&doc);
        pPlane = pAddClosedPlane(doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    }
    void TearDown() override { vSetForcedDoc(nullptr); }
    CRRoofSurface* pSurface(short nLine, double dPitch = 30.0)
    {
        CRRoofSurface* p = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(nLine), dPitch);
        p->vSetBaseHeight(0, 2400.0);
        p->vSetBaseHeight(1, 2400.0);
        return p;
    }
    // The receiver answers for the whole selection, not just for itself. The returned object
    // belongs to the caller, and a null result stays a null pointer that tests can compare.
    static std::unique_ptr<JsonObject> Props(CRRoofSurface* pReceiver, std::initializer_list<CRObject*> aSelected)
    {
        CRSelAr sel;
        for (CRObject* p : aSelected)
            sel.Add(p);
        return std::unique_ptr<JsonObject>(pReceiver->GetProperties(&sel));
    }
    static void vSet(CRRoofSurface* p, const wchar_t* pszJson)
    {
        std::unique_ptr<JsonObject> pValues(new JsonObject(JsonObject::Parse(pszJson)));
        p->vSetProperties(pValues.get());
    }
};

// The row's change goes to the second surface alone, and the pair is then compared on one property
// number.
TEST_F(SurfaceProperties, SurfacesAgreeOnAValueWithinItsToleranceAndOnlyOnPropertiesOneToFifteen)
{
    struct SCase
    {
        const char* pszName;
        int nProperty;
        void (*pfnChange)(CRRoofSurface&);
        bool bAgree;
    };
    // Rows come in pairs around a limit: 0.05 degrees of pitch still agrees, 0.2 does not. Base
    // heights are stricter, 2400 against 2400.5 already differs. Property 13 looks at the first
    // height only, so a change of the second passes it.
    const SCase aCases[] = {
        {"pitch 0.05 apart", 12, [](CRRoofSurface& s) { s.m_dPlaneAngle += 0.05; }, true},
        {"pitch 0.2 apart", 12, [](CRRoofSurface& s) { s.m_dPlaneAngle += 0.2; }, false},
        {"boarding 0.05 apart", 1, [](CRRoofSurface& s) { s.m_dBoarding += 0.05; }, true},
        {"base height 2 0.5 apart", 14, [](CRRoofSurface& s) { s.vSetBaseHeight(1, 2400.5); }, false},
        {"base height 2 compared as base height 1", 13, [](CRRoofSurface& s) { s.vSetBaseHeight(1, 2400.5); }, true},
        {"texture name without texture", 7, [](CRRoofSurface& s) { s.m_strTexture = "slate"; }, true},
        {"texture name with texture",
         7,
         [](CRRoofSurface& s) {
             // Once one of the two is textured the pair disagrees; with both untextured the row
             // above lets different names pass.
             s.m_bTextured = 1;
             s.m_strTexture = "slate";
         },
         false},
        {"clip at connections", 4, [](CRRoofSurface& s) { s.m_bClipConn = 1; }, false},
        {"clip higher", 6, [](CRRoofSurface& s) { s.m_bClipHigher = 1; }, false},
        {"kind", 8, [](CRRoofSurface& s) { s.m_nSurfaceKind = CRRoofSurface::KIND_CEILING; }, false},
        {"no property 0", 0, [](CRRoofSurface&) {}, false},
        {"no property 16", 16, [](CRRoofSurface&) {}, false},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRRoofSurface* a = pSurface(0);
        CRRoofSurface* b = pSurface(2);
        // Both start untextured with the same name, whatever the project defaults gave them, so
        // only the row's change can make them differ.
        a->m_bTextured = b->m_bTextured = 0;
        a->m_strTexture = b->m_strTexture = "tiles";
        c.pfnChange(*b);
        CObArray aBoth;
        aBoth.Add(a);
        // A null between the two must be skipped, neither ending the comparison nor counting as a
        // difference.
        aBoth.Add(nullptr);
        aBoth.Add(b);
        EXPECT_EQ(bAllSurfacesAgree(c.nProperty, aBoth), c.bAgree);
        // A single surface agrees with itself on properties 1 to 15; 0 and 16 are refused even
        // here.
        CObArray aOne;
        aOne.Add(b);
        EXPECT_EQ(bAllSurfacesAgree(c.nProperty, aOne), c.nProperty >= 1 && c.nProperty <= 15) << "one surface";
        for (CRRoofSurface* p : {a, b})
        {
            // Taken out of the document before deletion, so that neither the plane nor the next
            // row meets a dead surface.
            p->vRemove(&doc);
            delete p;
        }
    }
}

TEST_F(SurfaceProperties, ThePaneShowsSharedValuesOnlyAndTheAutomaticCeilingOfAnySurface)
{
    CRRoofSurface* a = pSurface(0, 30.0);
    // 0.05 above the first pitch: close enough to count as shared, yet different enough to show
    // whose value is reported.
    CRRoofSurface* b = pSurface(2, 30.05);
    a->m_bClipConn = 1;
    auto p = Props(a, {a, b});
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->GetNamedNumber(L"$VAR_SURF_ANGLE"), 30.0) << "the first surface's pitch";
    EXPECT_DOUBLE_EQ(p->GetNamedNumber(L"$VAR_SURF_HEIGHT_B1"), 2400.0);
    EXPECT_FALSE(p->HasKey(L"$VAR_CLIPCONN")) << "the two differ";
    EXPECT_TRUE(p->HasKey(L"$VAR_CLIPWALL"));
    EXPECT_TRUE(p->HasKey(L"$COM_ROOF_OVERHANG"));
    EXPECT_TRUE(p->HasKey(L"$COM_ROOF_WALLHEIGHT"));
    EXPECT_FALSE(p->GetNamedBoolean(L"$COM_ROOF_SURF_INNER_AUTO"));

    // Now 0.2 apart, so the pitch key is left out altogether instead of showing either value.
    b->m_dPlaneAngle = 30.2;
    // Only the second surface is an automatic ceiling. Unlike the other values, this flag turns
    // true as soon as one selected surface has it.
    b->m_nSurfaceKind = CRRoofSurface::KIND_AUTO_CEILING;
    p = Props(a, {a, b});
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->HasKey(L"$VAR_SURF_ANGLE"));
    EXPECT_TRUE(p->GetNamedBoolean(L"$COM_ROOF_SURF_INNER_AUTO"));

    // Null, not an empty object, is the answer when there is nothing to show.
    EXPECT_EQ(Props(a, {}), nullptr) << "nothing selected";
    EXPECT_EQ(Props(a, {pPlane->m_LimitArea.pGetLine(1)}), nullptr) << "no surface selected";
    vSetForcedDoc(nullptr);
    EXPECT_EQ(Props(a, {a}), nullptr) << "no project";
    vSetForcedDoc(&doc);
}

TEST_F(SurfaceProperties, AnEditWritesTheValuesThatArriveWithTheirOwnType)
{
    struct SCase
    {
        const char* pszName;
        const wchar_t* pszJson;
        double dPitch, dHeight1, dHeight2;
        int bClipConn;
        double dOverhang;
    };
    // Each row starts from base heights 2400 and 2600. The adjustment adds to both, giving 2500
    // and 2700, while the last row sends strings for numbers and a number for a boolean and must
    // change nothing.
    const SCase aCases[] = {
        {"a level base", L"{\"$VAR_SURF_HEIGHT_B1\": 2600}", 30.0, 2600.0, 2600.0, 0, 400.0},
        {"raised", L"{\"$VAR_ROOF_ADJUST\": 100}", 30.0, 2500.0, 2700.0, 0, 400.0},
        {"pitch", L"{\"$VAR_SURF_ANGLE\": 45}", 45.0, 2400.0, 2600.0, 0, 400.0},
        {"clip and overhang", L"{\"$VAR_CLIPCONN\": true, \"$COM_ROOF_OVERHANG\": 550}", 30.0, 2400.0, 2600.0, 1, 550.0},
        {"values of the wrong type",
         L"{\"$VAR_SURF_ANGLE\": \"45\", \"$VAR_CLIPCONN\": 1, \"$COM_ROOF_OVERHANG\": \"550\"}",
         30.0,
         2400.0,
         2600.0,
         0,
         400.0},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRRoofSurface* s = pSurface(0);
        s->vSetBaseHeight(1, 2600.0);
        // The overhang lives in the document, not in the surface. Without this reset the 550
        // written by one row would still be there in the next.
        doc.vSetCommonReal(34, 400.0);
        vSet(s, c.pszJson);
        EXPECT_DOUBLE_EQ(s->m_dPlaneAngle, c.dPitch);
        EXPECT_DOUBLE_EQ(s->dGetBaseHeight(0), c.dHeight1);
        EXPECT_DOUBLE_EQ(s->dGetBaseHeight(1), c.dHeight2);
        EXPECT_EQ(s->m_bClipConn, c.bClipConn);
        EXPECT_DOUBLE_EQ(doc.dGetCommonReal(34), c.dOverhang);
        s->vRemove(&doc);
        delete s;
    }
}

} // namespace

// A pitch text shows the degrees with at most two decimals; its direction
// picks the corner it hangs from in eight sectors of 45 degrees, so texts
// at 350 and at 10 degrees both hang centred above their point.
TEST(PitchTexts, DegreesWithAtMostTwoDecimalsHangingByTheirDirection)
{
    // Rounding comes before trailing zeros are dropped: 22.456 gives 22.46, 12.999 gives 13 and
    // 0.004 gives a plain 0.
    const struct
    {
        double dValue;
        const char* pszText;
    } aTexts[] = {{30.0, "30\xB0"}, {30.5, "30.5\xB0"}, {22.456, "22.46\xB0"}, {45.1, "45.1\xB0"}, {0.0, "0\xB0"},
                  {0.004, "0\xB0"}, {12.999, "13\xB0"}};
    for (const auto& t : aTexts)
        EXPECT_EQ(kvsurfdraw2d::strDegrees(t.dValue), CString(t.pszText)) << t.dValue;

    const UINT nBottomRight = TA_BOTTOM | TA_RIGHT, nBaseLeft = TA_BASELINE | TA_LEFT,
               nBottomCentre = TA_BOTTOM | TA_CENTER, nBottomLeft = TA_BOTTOM | TA_LEFT;
    // Sectors include their lower bound: 22.4 is still centred, 22.5 is not. Directions outside 0
    // to 360 wrap round, so -10 counts as 350 and 370 as 10.
    const struct
    {
        double dDirection;
        UINT nAlign;
    } aAligns[] = {
        {350, nBottomCentre}, {10, nBottomCentre}, {-10, nBottomCentre}, {370, nBottomCentre},
        {22.4, nBottomCentre}, {22.5, nBottomRight}, {67.4, nBottomRight}, {67.5, nBaseLeft},
        {157.4, nBaseLeft},   {157.5, nBottomCentre}, {202.4, nBottomCentre}, {202.5, nBottomRight},
        {247.5, nBaseLeft},   {292.4, nBaseLeft},  {292.5, nBottomLeft},  {337.4, nBottomLeft},
        {337.5, nBottomCentre},
    };
    for (const auto& a : aAligns)
        EXPECT_EQ(kvsurfdraw2d::nAlignFor(a.dDirection), a.nAlign) << a.dDirection;
}
