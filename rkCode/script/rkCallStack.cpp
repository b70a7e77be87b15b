#include "rkCode/script/rkCallStack.h"

#include "rkCode/base/rkLog.h"

namespace C4 {

namespace {

constexpr SQUnsignedInteger kLevelsWithLocals = 10;

constexpr struct {
    SQObjectType type;
    const char* word;
} kTypeWords[] = {
    {OT_NULL, "NULL"},           {OT_USERPOINTER, "USERPOINTER"}, {OT_TABLE, "TABLE"},
    {OT_ARRAY, "ARRAY"},         {OT_CLOSURE, "CLOSURE"},         {OT_NATIVECLOSURE, "NATIVECOLSURE"},
    {OT_GENERATOR, "GENERATOR"}, {OT_THREAD, "THREAD"},           {OT_CLASS, "CLASS"},
    {OT_INSTANCE, "INSTANCE"},   {OT_WEAKREF, "WEAKREF"},         {OT_USERDATA, "USERDATA"},
};

template <class... Values>
String Line(std::string_view pattern, const Values&... values) {
    TextFormatter line(pattern);
    (line << ... << values);
    return String(line.GetText());
}

String DescribeLocal(const char* name, const HSQOBJECT& value) {
    switch (value._type) {
    case OT_INTEGER:
        return Line("[^] ^\n", name, std::to_string(sq_objtointeger(&value)));
    case OT_FLOAT:
        return Line("[^] ^\n", name, sq_objtofloat(&value));
    case OT_BOOL:
        return Line("[^] [^]\n", name, sq_objtobool(&value) ? "true" : "false");
    case OT_STRING:
        return Line("[^] \"^\"\n", name, sq_objtostring(&value));
    default:
        for (const auto& [type, word] : kTypeWords) {
            if (type == value._type) {
                return Line("[^] ^\n", name, word);
            }
        }
        return {};
    }
}

const char* OrUnknown(const char* name) {
    return name ? name : "unknown";
}

} // namespace

String DescribeCall(const SQStackInfos& frame) {
    return Line("[^()] ^ line [^]", OrUnknown(frame.funcname), OrUnknown(frame.source), static_cast<int>(frame.line));
}

String DumpCallStack(HSQUIRRELVM vm) {
    String text = "\nCALLSTACK\n";
    SQStackInfos frame;
    for (SQInteger level = 1; SQ_SUCCEEDED(sq_stackinfos(vm, level, &frame)); ++level) {
        text += "*FUNCTION " + DescribeCall(frame) + '\n';
    }

    text += "\nLOCALS\n";
    for (SQUnsignedInteger level = 0; level < kLevelsWithLocals; ++level) {
        for (SQUnsignedInteger index = 0; const SQChar* name = sq_getlocal(vm, level, index); ++index) {
            HSQOBJECT value;
            sq_getstackobj(vm, -1, &value);
            text += DescribeLocal(name, value);
            sq_poptop(vm);
        }
    }
    return text;
}

} // namespace C4
