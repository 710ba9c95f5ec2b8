// strope with any operator: the thirteen of its table against a model, with
// exactly the room in a that each needs; any other operator ends the program
// with status 1 and the message, a unchanged.
#include <cstdint>
#include <string>

#include "exittrap.h"
#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "strope.h"

namespace {

// The operator choice below takes an index modulo 13, so this table must keep exactly 13 entries
// or that number must change with it.
const char *const ops[] = {"=", "+", "^+", "==", "!=", "<", "<=", ">", ">=", "<<", ">>", "^", "$"};

// trapped hands its function a single pointer, so the arguments and the result of one strope call
// travel together in this struct.
struct Call {
    char *a;
    const char *op;
    const char *b;
    int16_t result;
};

void call(void *p)
{
    Call *c = static_cast<Call *>(p);
    c->result = strope(c->a, c->op, c->b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    uint8_t pick = in.byte();
    // Values below 208 give each table operator 16 of them: 15 picks ops[2], "^+". The other 48
    // values read the operator from the input, which may still spell a known one.
    std::string op = pick < 13 * 16 ? ops[pick % 13] : in.str();
    std::string a = in.str();
    std::string b = in.rest();
    if (a.size() > 8000 || b.size() > 8000)
        return 0;

    int c = a.compare(b);  // std::string compares bytes as unsigned
    bool known = true;
    // Comparisons leave this copy as it is, so the check at the end also demands that they do not
    // write to a.
    std::string want_a = a;
    int want;
    if (op == "=") {
        want_a = b;
        want = !want_a.empty();
    } else if (op == "+") {
        want_a = a + b;
        want = !want_a.empty();
    } else if (op == "^+") {
        want_a = b + a;
        want = !want_a.empty();
    } else if (op == "==") {
        want = c == 0;
    } else if (op == "!=") {
        want = c != 0;
    } else if (op == "<") {
        want = c < 0;
    } else if (op == "<=") {
        want = c <= 0;
    } else if (op == ">") {
        want = c > 0;
    } else if (op == ">=") {
        want = c >= 0;
    } else if (op == "<<") {
        want = b.find(a) != std::string::npos;
    } else if (op == ">>") {
        want = a.find(b) != std::string::npos;
    } else if (op == "^") {
        want = b.compare(0, a.size(), a) == 0 && b.size() >= a.size();
    } else if (op == "$") {
        // The size test must come first: with a longer b the subtraction would wrap and compare
        // would throw.
        want = b.size() <= a.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
    } else {
        known = false;
        want = 0;
    }

    Room ra(a, want_a.size() + 1), rop(op, 0), rb(b, 0);
    // The result starts at -1, which no branch expects, so a call that never stored a result fails
    // the check.
    Call call_args{ra.get(), rop.get(), rb.get(), -1};
    Trapped t = trapped(call, &call_args);
    FUZZ_CHECK(rb.str() == b && rop.str() == op);
    if (known) {
        FUZZ_CHECK(!t.exited && t.out.empty());
        FUZZ_CHECK(call_args.result == want);
        FUZZ_CHECK(ra.str() == want_a);
    } else {
        FUZZ_CHECK(t.exited && t.status == 1);
        FUZZ_CHECK(t.out == "\n文字列演算子誤り " + a + " " + op + " " + b + "\n");
        FUZZ_CHECK(ra.str() == a);
    }
    return 0;
}
