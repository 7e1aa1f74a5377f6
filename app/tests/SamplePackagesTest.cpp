// The installation the build lays out beside the program: the sample houses'
// packages open into the model their design scripts describe (walls with
// their lengths and wall types, the roof planes and their surfaces, the
// trusses), and a project made from the standard template has its wall types.
#include "app/KapDoc.h"
#include "app/tests/ProjectBytes.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "drawing/RLine.h"
#include "truss/Truss.h"
#include "platform/win32/WinPath.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofTotals.h"
#include "roof/RoofQueries.h"
#include "truss/TrussAr.h"
#include "view3d/Texture.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"
#include "runtime/tests/DriverTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kv_samplepackagestest {

// The tests run in the build folder, where the installation lies.
CString strInstalled(const char* pszRelative)
{
    const std::filesystem::path path = std::filesystem::current_path() / pszRelative;
    return KvToProgramPath(path.string().c_str()).c_str();
}

struct SHouse
{
    const char* pszPackage;
    // Wall lengths by wall type, sorted.
    std::map<std::string, std::vector<double>> walls;
    int nSurfaces;
    double dPitch;
    int nTrusses;
    // Planes of ceiling surfaces made from the designed trusses' ceiling
    // members.
    int nCeilings;
};

const SHouse g_aHouses[] = {
    {"samples/gable.kqv",
     {{"Outer wall 150", {6000, 6000, 10000, 10000}}, {"Inner wall 100", {6000}}},
     2, 30.0, 16, 1},
    {"samples/lhip.kqv",
     {{"Outer wall 200", {5000, 6000, 6000, 6000, 11000, 12000}}, {"Inner wall 100", {6000, 6000}}},
     6, 25.0, 5, 0},
};

class SamplePackages : public RuntimeDriverTest
{
};

// Automatic ceilings are made afresh from the trusses' design files at every
// update of the model; a project file does not keep them.
bool bIsAutoCeiling(CRRoofPlane* pPlane)
{
    for (int i = 0; pPlane != nullptr && i < pPlane->nGetSurfaceCount(); ++i)
        if (pPlane->pGetSurface(i)->nGetSurfaceKind() == CRRoofSurface::KIND_AUTO_CEILING)
            return true;
    return false;
}

TEST_F(SamplePackages, EachHouseOpensWithTheWallsRoofAndTrussesOfItsScript)
{
    for (const SHouse& house : g_aHouses)
    {
        SCOPED_TRACE(house.pszPackage);
        CKapDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(strInstalled(house.pszPackage)));

        std::map<std::string, std::vector<double>> walls;
        CRWallAr* pWalls = doc.pGetWallAr();
        for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
        {
            auto* pWall = static_cast<CRWall*>(pWalls->GetAt(i));
            ASSERT_NE(pWall->pGetType(), nullptr);
            walls[(LPCTSTR)pWall->pGetType()->m_strName].push_back(std::round(pWall->dGetLength2D()));
        }
        for (auto& [name, lengths] : walls)
            std::sort(lengths.begin(), lengths.end());
        EXPECT_EQ(walls, house.walls);

        // One roof plane over the whole house, every surface at the pitch,
        // and the ceiling the package's designs give the trusses.
        CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
        ASSERT_NE(pPlanes, nullptr);
        CRRoofPlane* pPlane = nullptr;
        int nRoofs = 0, nCeilings = 0;
        for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i) {
            auto* p = static_cast<CRRoofPlane*>(pPlanes->GetAt(i));
            if (bIsAutoCeiling(p))
                ++nCeilings;
            else if (++nRoofs == 1)
                pPlane = p;
        }
        ASSERT_EQ(nRoofs, 1);
        EXPECT_EQ(nCeilings, house.nCeilings);
        ASSERT_EQ(pPlane->nGetSurfaceCount(), house.nSurfaces);
        for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
            EXPECT_NEAR(pPlane->pGetSurface(i)->m_dPlaneAngle, house.dPitch, 0.01) << "surface " << i;
        // A roof whose surfaces overlap or leave holes shows hips and valleys
        // where the house has none.
        EXPECT_TRUE(bSurfacesConsistent(*pPlanes));

        EXPECT_EQ(doc.pGetTrussAr()->GetSize(), house.nTrusses);
        EXPECT_GE(doc.pGetWallTypeAr()->GetSize(), 2);
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    }
}

TEST_F(SamplePackages, TheThreeDViewReadsEveryTexturePictureOfTheInstallation)
{
    int nPictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path() / "kap" / "exe")) {
        const std::string strExt = entry.path().extension().string();
        if (strExt != ".bmp" && strExt != ".png")
            continue;
        ++nPictures;
        CTexture texture;
        const CString strPath = KvToProgramPath(entry.path().string().c_str()).c_str();
        EXPECT_TRUE(texture.ReadFile(strPath)) << entry.path().string();
        EXPECT_GT(texture.m_nWidth, 0) << entry.path().string();
    }
    EXPECT_GT(nPictures, 0) << "the build laid out no texture pictures";
}

TEST_F(SamplePackages, AProjectMadeFromTheStandardTemplateHasItsWallTypes)
{
    CKapDoc doc;
    ASSERT_TRUE(doc.bNewFromTemplate("C:\\kap\\job\\new\\new.kqv", strInstalled("kap/template/standard.kqt")));
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < doc.pGetWallTypeAr()->GetSize(); ++i)
        names.push_back((LPCTSTR) static_cast<CRWallType*>(doc.pGetWallTypeAr()->GetAt(i))->m_strName);
    for (const char* psz : {"Outer wall 150", "Outer wall 200", "Inner wall 100", "Firewall 200"})
        EXPECT_NE(std::find(names.begin(), names.end(), psz), names.end()) << psz;
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    EXPECT_EQ(doc.bViewerFile, 1) << "a project named as a package is drawn in from the start";
}

// Formats 1 to 4 keep an automatic ceiling as a plain level plane, the older
// ones none; neither house has a level plane of its own.
bool bIsLevel(CRRoofPlane* pPlane)
{
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
        if (std::fabs(pPlane->pGetSurface(i)->m_dPlaneAngle) > 0.01)
            return false;
    return pPlane->nGetSurfaceCount() > 0;
}

// What a designer checks after a round trip: every wall with its points and
// type, every roof surface with its pitch, every truss by mark, and how many
// drawing objects there are.
std::string strModelOf(CKapDoc& doc)
{
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    // To the hundredth of a millimetre, a point a hair below zero as zero.
    auto point = [&out](const CGPoint& p) {
        for (double d : {p.x, p.y, p.z})
            out << " " << std::round(d * 100.0) / 100.0 + 0.0;
    };
    CRWallAr* pWalls = doc.pGetWallAr();
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(pWalls->GetAt(i));
        out << "wall " << (pWall->pGetType() ? (LPCTSTR)pWall->pGetType()->m_strName : "-");
        point(pWall->PntStart);
        point(pWall->PntEnd);
        out << "\n";
    }
    if (CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
        for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
        {
            auto* pPlane = static_cast<CRRoofPlane*>(pPlanes->GetAt(i));
            if (bIsAutoCeiling(pPlane) || bIsLevel(pPlane))
                continue;
            out << "roof plane";
            for (int n = 0; n < pPlane->nGetSurfaceCount(); ++n)
                out << " " << pPlane->pGetSurface(n)->m_dPlaneAngle;
            out << "\n";
        }
    for (INT_PTR i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
        out << "truss " << (LPCTSTR)doc.pGetTrussAr()->pGetTruss(i)->m_strMark << "\n";
    CObArray aDrawing;
    doc.vGetDrawingObjects(aDrawing);
    out << "texts " << doc.pGetTextAr()->GetSize() << ", drawing objects " << aDrawing.GetSize() << "\n";
    for (INT_PTR i = 0; i < aDrawing.GetSize(); ++i)
    {
        CObject* p = aDrawing.GetAt(i);
        out << p->GetRuntimeClass()->m_lpszClassName;
        if (auto* pLine = dynamic_cast<CRLine*>(p))
        {
            point(pLine->m_ptStart);
            point(pLine->m_ptEnd);
        }
        else if (auto* pArc = dynamic_cast<CRArc*>(p))
        {
            point(pArc->m_ptStart);
            point(pArc->m_ptEnd);
            out << " r " << pArc->m_dSignedRadius;
        }
        else if (auto* pCircle = dynamic_cast<CRCircle*>(p))
        {
            point(pCircle->m_pntCentre);
            out << " r " << pCircle->m_dRadius;
        }
        out << "\n";
    }
    return out.str();
}

// Every format the program can save in keeps the houses as they are.
TEST_F(SamplePackages, EachHouseSavedInEveryOfferedVersionReadsBackTheSame)
{
    for (const SHouse& house : g_aHouses)
    {
        CKapDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(strInstalled(house.pszPackage)));
        // Drawing objects of each kind beside the house.
        CRDrawingObList* pDrawing = opened.pGetDrawingList(0);
        pDrawing->AddTail(new CRLine(CGPoint(-2000, 0, 0), CGPoint(-2000, 5000, 0)));
        pDrawing->AddTail(new CRCircle(CGPoint(-3000, 2500, 0), 750.0));
        pDrawing->AddTail(new CRArc(CGPoint(-4000, 0, 0), CGPoint(-4000, 3000, 0), -1800.0));
        const std::string strModel = strModelOf(opened);
        ASSERT_NE(strModel.find("roof plane"), std::string::npos);
        ASSERT_NE(strModel.find("CRCircle"), std::string::npos) << strModel;
        // 0 is the current format, 1 to 22 the older programs offered.
        for (int nVersion = 0; nVersion <= 22; ++nVersion)
        {
            SCOPED_TRACE(std::string(house.pszPackage) + ", save-in version " + std::to_string(nVersion));
            opened.vUpdateSaveInVersion(nVersion);
            std::vector<BYTE> aBytes = aWrite(opened);
            CKapDoc read;
            read.vUpdateSaveInVersion(nVersion);
            vReadBytes(read, aBytes);
            ASSERT_FALSE(read.bSerializeFailed());
            EXPECT_EQ(strModelOf(read), strModel);
        }
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    }
}

// The quotation's hips, valleys and corners of the two houses: the gable
// has none; the L-shaped hip roof has a hip at each of its five outside
// corners and a valley at the inside one, each of the same length.
TEST_F(SamplePackages, EachHouseQuotesTheHipsValleysAndCornersOfItsRoof)
{
    struct Case { const char* pszPackage; int nOutside, nInside; } cases[] = {
        {"samples/gable.kqv", 0, 0},
        {"samples/lhip.kqv", 5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszPackage);
        CKapDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(strInstalled(c.pszPackage)));
        int nInside = -1, nOutside = -1;
        vCountCorners(&doc, nInside, nOutside);
        EXPECT_EQ(nOutside, c.nOutside);
        EXPECT_EQ(nInside, c.nInside);
        double dHip = -1, dValley = -1;
        vGetHipValleyTotals(&doc, dHip, dValley);
        // Every corner of the L has the same run, so every hip is as long as
        // the valley.
        EXPECT_NEAR(dHip, c.nOutside * dValley, 1e-6);
        EXPECT_EQ(dValley > 0.0, c.nInside > 0);
    }
}

} // namespace kv_samplepackagestest
