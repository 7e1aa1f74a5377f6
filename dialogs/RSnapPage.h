// The snap and grid page of the drawing-options sheet in 2D mode: snap
// points, the pick box, the snap preview, the layout grid and two output
// switches. The page edits only its own members; the plan view fills them
// before the sheet runs and takes them back after OK.
#pragma once

#include "dialogs/RPropPage.h"
#include "views/ParsedEdit.h"

class CRSnapPage : public CRPropPage
{
public:
    CRSnapPage();

    // The document's snap set: 1 end points, 2 centre points,
    // 4 intersections, 8 straight lines, 16 a bit this page carries through.
    void vSetSnapFlags(int nBits);
    WORD nGetSnapFlags() const;
    // Whether any of the nine grid values differs from when the page opened.
    bool bGridChanged() const;

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_bSnapEnd = 0;
    int m_bSnapIntersection = 0;
    int m_bSnapCentre = 0;
    int m_bSnapStraight = 0;
    int m_bSnap16 = 0;
    int m_bSnapPreview = 1;
    short m_nPickKind = 0;
    int m_bPickInfinite = 0;
    long m_lPickSize = 1;
    int m_bGridActive = 0;
    int m_bGridLines = 0;
    double m_dGridOriginX = 0.0;
    double m_dGridOriginY = 0.0;
    double m_dGridDistanceX = 600.0;
    double m_dGridDistanceY = 600.0;
    int m_nGridIntervalX = 1;
    int m_nGridIntervalY = 1;
    double m_dGridRotation = 0.0;
    int m_bBufferedOutput = 0;
    int m_bOpenGLLayout = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnYFollowsX();
    afx_msg void OnLeaveX();
    afx_msg void OnInfinite();
    DECLARE_MESSAGE_MAP()

private:
    struct CRGridValues
    {
        int bActive;
        int bLines;
        double dOriginX, dOriginY;
        double dDistanceX, dDistanceY;
        int nIntervalX, nIntervalY;
        double dRotation;
        bool operator==(const CRGridValues&) const = default;
    };
    CRGridValues gridValues() const;
    bool bYFollowsX() const;
    void vCopyXToY();
    void vEnablePickSize(bool bOn);

    CRGridValues m_gridOpened{};
    // Origins, distances and rotation keep their full precision behind the
    // two decimals shown.
    CParsedEdit m_editOriginX, m_editOriginY, m_editDistanceX, m_editDistanceY, m_editRotation;
    CParsedEdit m_editPickSize;
};
