// The developer's description of a truss, channel by channel.
#pragma once

class CRTruss;
class CStringArray;

// The lines the channel describes, in order; the channel's searches and
// rebuilds run as they do for the dump itself.
void vFormatTrussDebugLines(CRTruss& truss, int nChannel, CStringArray& aLines);
