// The main frame's cassette commands; the floor's cassette code does the work.
#include "mainframe/MainFrame.h"

#include "floor/CassetteDimensions.h"
#include "platform/afx/AfxColl.h"

void CMainFrame::OnDimensionCassettes()
{
    CObArray aLines;
    vDimensionCassettes(nullptr, aLines, true);
}
