// Any bytes as a web backend's answer, and as the items of one.

#include "rkCode/net/online/rkBackendReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace C4;
    const String text(AsText({data, size}));
    BackendReply::Parse(text);
    BackendReply::Parse(R"(<?xml version="1.0"?><Response Type="t" Status="s"><a Format=)" + text + "</a></Response>");
    return 0;
}
