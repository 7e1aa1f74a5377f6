// Private to the frame classes: views as the windows they are, and their
// documents.
#pragma once

#include "platform/afx/ui/AfxFrame.h"

namespace kvframe {

CWnd* viewWnd(CView* pView);
CView* viewOf(CWnd* pWnd);
// Whether a window is a view (a window that routes to a document).
bool isView(CWnd* pWnd);
CDocument* documentOf(CWnd* pView);

} // namespace kvframe
