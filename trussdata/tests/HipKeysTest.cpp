// The hip-end rules a member's design file carries in its geometry section:
// what the member's hip method gives for hip and flat trusses, the web
// choice of main and hip trusses, and the limits every member gets.
#include "DesignFileTestSupport.h"

#include "project/RCommon.h"
#include "roofgen/tests/TestSurfaces.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

class HipKeysTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        PlaceStraightMember();
        // WebAuto comes from one of three settings, so each holds its own number: 54 (7) serves
        // the hip truss, 57 (8) the main truss and the rafter, 56 (9) the diagonal hip.
        CRCommon& common = *m_doc.pGetCommon();
        common.vSetInt(24, 2);
        common.vSetInt(25, 1);
        common.vSetInt(36, 2);
        common.vSetInt(54, 7);
        common.vSetInt(57, 8);
        common.vSetInt(56, 9);
        // The reals differ for the same reason: 18 comes out as HipMeas, 24 as HipRaftLimit and 25
        // as HipRaftMeas.
        common.vSetReal(18, 1234.5);
        common.vSetReal(24, 600.0);
        common.vSetReal(25, 1200.0);
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the document lets go of the plane
        // before m_pPlane frees it.
        m_doc.pGetRoofPlaneAr()->RemoveAll();
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    // Two slopes over the member: eaves along y at x 0 and x 6000, 2400
    // high, meeting at the ridge their pitches give.
    void PlaceRoof(double dPitch1, double dPitch2)
    {
        // The ridge lies where both slopes reach the same height: r * t1 = (6000 - r) * t2. Equal
        // pitches of 30 give r = 3000 and z = 4132.05; 30 against 45 gives r = 6000 / 1.57735 =
        // 3803.85, nearer the steeper side's eaves.
        const double t1 = std::tan(dPitch1 * M_PI / 180.0), t2 = std::tan(dPitch2 * M_PI / 180.0);
        const double r = 6000.0 * t2 / (t1 + t2), z = 2400.0 + r * t1;
        // Frees the plane of an earlier call, so a test that places a roof again must first empty
        // the document's plane array.
        m_pPlane = std::make_unique<CRRoofPlane>();
        pAddTestSurface(m_doc, m_pPlane.get(), {{0, 3000, 2400}, {0, -3000, 2400}, {r, -3000, z}, {r, 3000, z}},
                        dPitch1);
        // Both outlines start with their eaves edge and run anticlockwise seen from above; the two
        // surfaces belong to one plane object.
        pAddTestSurface(m_doc, m_pPlane.get(),
                        {{6000, -3000, 2400}, {6000, 3000, 2400}, {r, 3000, z}, {r, -3000, z}}, dPitch2);
        m_doc.pGetRoofPlaneAr()->Add(m_pPlane.get());
    }
    // Owner of the roof; the document's array holds a bare pointer to it.
    std::unique_ptr<CRRoofPlane> m_pPlane;
};

TEST_F(HipKeysTest, TheDesignFileWriterGivesAHipTrussItsMethodsValues)
{
    struct Case
    {
        const char* pszName;
        int nMethod;
        const char* pszStage;
    } aCases[] = {{"step down", 0, "0"}, {"Norwegian stage", 2, "3"}, {"full height", 4, "0"}};
    m_truss.m_Type = CRTrussType(0, 1);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.vSetHipMethod(c.nMethod);
        WriteDesignFile("");
        // Takes the route of the full geometry section, to show that the hip keys come out there
        // too; the later tests call vWriteHipKeys directly.
        m_truss.vExchangeGeometrySection(&m_doc, 1, File(), File());
        EXPECT_EQ(Key("Geo_KAP", "HipRef"), "2");
        EXPECT_NE(Key("Geo_KAP", "HipType"), "<none>");
        // Methods 0 and 4 copy the project's height from real setting 18. For method 2 the test
        // asks only that some value is written.
        if (c.nMethod == 2)
            EXPECT_NE(Key("Geo_KAP", "HipMeas"), "<none>");
        else
            EXPECT_EQ(Key("Geo_KAP", "HipMeas"), "1234.500000") << "the project's hip height";
        EXPECT_EQ(Key("Geo_KAP", "HipStage"), c.pszStage);
        EXPECT_EQ(Key("Geo_KAP", "HipLast"), "0") << "no roof surface: no hip end";
        // The key is compared as text, so the expected span needs the same six decimals that "%f"
        // gives.
        CString strSpan;
        strSpan.Format("%f", m_truss.dGetSpan());
        EXPECT_EQ(Key("Geo_KAP", "HipRaftTC"), strSpan);
        EXPECT_NE(Key("Geo_KAP", "HipEx"), "<none>");
        EXPECT_EQ(Key("Geo_KAP", "WebAuto"), "7");
        EXPECT_EQ(Key("Geo_KAP", "HipRaftLimit"), "600.000000");
        EXPECT_EQ(Key("Geo_KAP", "HipRaftMeas"), "1200.000000");
    }
    // The step-down method writes the project's own descriptor code.
    m_truss.vSetHipMethod(0);
    // The file still holds the keys of the method 4 pass, so this write goes over existing values.
    m_truss.vWriteHipKeys(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "HipType"), "1");
    EXPECT_EQ(Key("Geo_KAP", "HipEx"), "0");
}

TEST_F(HipKeysTest, AMainTrussGetsTheWebChoiceButNoHipMethod)
{
    m_truss.m_Type = CRTrussType(0, 0);
    // The old value tells a key left alone from one removed or rewritten; with an empty file,
    // skipping and removing would look alike.
    WriteDesignFile("[Geo_KAP]\nHipType=old\n");
    m_truss.vWriteHipKeys(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "HipType"), "old") << "left as it was";
    EXPECT_EQ(Key("Geo_KAP", "HipStage"), "<none>");
    EXPECT_EQ(Key("Geo_KAP", "HipEx"), "<none>");
    EXPECT_EQ(Key("Geo_KAP", "WebAuto"), "8");
    // Written but empty, unlike HipStage and HipEx above, which are not written at all.
    EXPECT_EQ(Key("Geo_KAP", "HipRaftFixAng"), "");
    EXPECT_NE(Key("Geo_KAP", "HipRaftTC"), "<none>");
}

TEST_F(HipKeysTest, OtherMembersLoseTheWebKeys)
{
    // Written once for both cases: the diagonal hip takes the two web keys out, and the rafter
    // must not bring them back.
    WriteDesignFile("[Geo_KAP]\nWebType=W1\nWebMeas=3\n");
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        const char* pszWebAuto;
    } aCases[] = {{"diagonal hip", 0, 2, "9"}, {"rafter", 5, 0, "8"}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        m_truss.vWriteHipKeys(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "WebType"), "<none>");
        EXPECT_EQ(Key("Geo_KAP", "WebMeas"), "<none>");
        EXPECT_EQ(Key("Geo_KAP", "WebAuto"), c.pszWebAuto);
    }
}

// A diagonal hip or a hipboard tells the design program whether its rafter
// angle is fixed; any other member leaves the key empty.
TEST_F(HipKeysTest, OnlyDiagonalHipsAndHipboardsFixTheirRafterAngle)
{
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant, nFixed;
        const char* pszStart;
    } aCases[] = {
        {"hipboard, angle free", 5, 2, 0, "0"},   {"diagonal hip, angle free", 0, 2, 0, "0"},
        {"hipboard, angle fixed", 5, 2, 1, "1,"}, {"diagonal hip, angle fixed", 0, 2, 1, "1,"},
        {"rafter", 5, 0, 1, ""},                   {"main truss", 0, 0, 0, ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        // Setting 214 is the project's switch for a fixed angle. The rafter case has it on and
        // still expects an empty value, so the member's type decides first.
        m_doc.pGetCommon()->vSetInt(214, c.nFixed);
        // Starting from "old" proves that the empty result is written over an earlier value.
        WriteDesignFile("[Geo_KAP]\nHipRaftFixAng=old\n");
        m_truss.vWriteHipKeys(&m_doc, File());
        const CString strValue = Key("Geo_KAP", "HipRaftFixAng");
        if (c.nFixed != 0 && *c.pszStart != '\0')
        {
            // "1," and the angle with two decimals.
            EXPECT_EQ(strValue.Left(2), CString(c.pszStart)) << strValue;
            // Two decimals put the point third from the end: "1,30.00" has length 7 and its point
            // at index 4. The angle itself is not compared.
            EXPECT_EQ(strValue.Find('.'), strValue.GetLength() - 3) << strValue;
        }
        else
            EXPECT_EQ(strValue, CString(c.pszStart));
    }
}

// Setting 36 gives the length, and setting 62 switches on the ply rule. Without the rule 3 is
// written as 3 and 4 as 5; with it, a member of two plies gets one more, 4 and 6. A length of 2
// stays 2, and a single ply gains nothing even with the rule on.
TEST_F(HipKeysTest, TheHipLengthCodeFollowsThePlies)
{
    struct Case
    {
        const char* pszName;
        int nLength, nPlySetting;
        short nPlies;
        const char* pszWritten;
    } aCases[] = {
        {"four, single ply", 4, 0, 1, "5"}, {"four, plies counted but single", 4, 1, 1, "5"},
        {"three, two plies", 3, 1, 2, "4"}, {"four, two plies", 4, 1, 2, "6"},
        {"two stays", 2, 1, 2, "2"},        {"three without the ply rule", 3, 0, 2, "3"},
    };
    m_truss.m_Type = CRTrussType(0, 5);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(36, short(c.nLength));
        m_doc.vSetCommonInt(62, short(c.nPlySetting));
        m_truss.m_nPlies = c.nPlies;
        m_truss.vWriteHipKeys(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "HipLength"), c.pszWritten);
    }
}

// HipCentre is the distance from the member's extended start to the ridge, with two decimals. The
// far slope's pitch follows after a comma only where it differs from the near one. An extension of
// 300 moves the start outwards, so 3000 becomes 3300.
TEST_F(HipKeysTest, AHipTrussUnderARidgeGetsTheDistanceToItAndTheOtherPitch)
{
    struct Case
    {
        const char* pszName;
        double dPitch1, dPitch2, dExtension;
        const char* pszWritten;
    } aCases[] = {
        {"equal pitches", 30, 30, 0, "3000.00"},
        {"steeper far slope", 30, 45, 0, "3803.85,45.00"},
        {"measured from the extended start, beyond the eaves", 30, 30, 300, "3300.00"},
    };
    m_truss.m_Type = CRTrussType(0, 1);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Must come before PlaceRoof, which destroys the plane this array still points to.
        m_doc.pGetRoofPlaneAr()->RemoveAll();
        PlaceRoof(c.dPitch1, c.dPitch2);
        m_truss.m_dStartExtension = c.dExtension;
        WriteDesignFile("");
        m_truss.vWriteHipKeys(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "HipCentre"), c.pszWritten);
    }
}

// Two storeys: the only roof over a hip truss of the floor below (layer 0)
// is the floor above's (layer 1). It gives the hip a distance to its ridge
// only while roof planes of all layers count (setting 161 at 1).
TEST_F(HipKeysTest, AHipTrussTakesItsRidgeFromTheRoofOfItsStorey)
{
    m_truss.m_Type = CRTrussType(0, 1);
    PlaceRoof(30, 30);
    // The plane is already in the document, but the array holds a pointer, so the change of layer
    // reaches it.
    m_pPlane->vSetLayer(1);
    const struct
    {
        const char* pszName;
        int nPlanesTogether;
        const char* pszWritten;
    } aCases[] = {
        {"planes apart", 0, "<none>"},
        {"planes together", 1, "3000.00"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(161, c.nPlanesTogether);
        WriteDesignFile("");
        m_truss.vWriteHipKeys(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "HipCentre"), c.pszWritten);
    }
}

TEST_F(HipKeysTest, NoHipCentreWithoutARoofOrForOtherMembers)
{
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        bool bRoof;
    } aCases[] = {
        {"hip truss without a roof", 0, 1, false},
        {"main truss without a roof", 0, 0, false},
        {"rafter", 5, 0, true},
    };
    // The rafter lies under the same roof that gives a hip truss 3000.00, so its missing key is
    // due to its type; the other two cases lack the roof itself.
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetRoofPlaneAr()->RemoveAll();
        if (c.bRoof)
            PlaceRoof(30, 30);
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        WriteDesignFile("");
        m_truss.vWriteHipKeys(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "HipCentre"), "<none>");
    }
}

} // namespace
