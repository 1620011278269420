import java.util.List;
import zo.utils.ZoUtils;

/** Drives the JNI build of the native side from Java; exits with 1 on the first failure. */
public final class ZoUtilsJniTest {
  // Hooks into the native side, in the test library only.
  static native void openUrl(String url);
  static native String deviceType();
  static native String retString(int code, String text);
  static native void forwardEvent(String name);
  static native void askYesNo(String message);
  static native void askYesNoThenAskAgain(String message);
  static native void tick(float seconds);
  static native boolean hasHostMethod(String name, String signature);

  private static int checks = 0;

  private static void check(boolean condition, String what) {
    ++checks;
    if (!condition) {
      System.err.println("FAILED: " + what);
      System.exit(1);
    }
  }

  private static String last(List<String> list) {
    return list.isEmpty() ? null : list.get(list.size() - 1);
  }

  public static void main(String[] args) {
    // The native entry point the host asks for texts.
    check("".equals(ZoUtils.javaActionRetString(7)), "javaActionRetString gives \"\"");

    // A request from native code reaches the Java static, text intact.
    final String link = "https://example.org/?q=\u00e9\u4e2d\u6587&x=\uD83D\uDE00";
    openUrl(link);
    check(("1|" + link).equals(last(ZoUtils.voidRequests)), "openURL arrives: " + ZoUtils.voidRequests);

    // Texts come back from Java, beyond the basic plane too; device facts are kept.
    ZoUtils.retAnswers.put(33, "Phone \uD83D\uDE00 \u4e2d");
    check("Phone \uD83D\uDE00 \u4e2d".equals(deviceType()), "device type: " + deviceType());
    ZoUtils.retAnswers.put(33, "Other");
    check("Phone \uD83D\uDE00 \u4e2d".equals(deviceType()), "device type is kept");
    check("".equals(retString(12, "x")), "a null answer is empty");

    // A Java exception in the host is cleared and the answer is empty.
    ZoUtils.throwingCode = 77;
    check("".equals(retString(77, "boom")), "a throwing host answers empty");
    check("77|boom".equals(last(ZoUtils.retRequests)), "the throwing host was called");

    // Lookup by exact name and signature; misses leave no pending exception behind.
    check(hasHostMethod("cpp_actionvoid", "(ILjava/lang/String;)V"), "cpp_actionvoid found");
    check(!hasHostMethod("cpp_actionvoid", "(I)V"), "wrong signature not found");
    check(!hasHostMethod("no_such_method", "()V"), "missing method not found");

    // A type-56 event is raised inside cppcallback; native code forwards it as analytics.
    forwardEvent("sharePhotoCompleted");
    ZoUtils.cppcallback(0, "sharePhotoCompleted,done \u4e2d", 56);
    check("43|sharePhotoCompleted,done \u4e2d".equals(last(ZoUtils.voidRequests)),
        "event forwarded within the call: " + ZoUtils.voidRequests);
    final int before = ZoUtils.voidRequests.size();
    ZoUtils.cppcallback(0, ",no name", 56);
    ZoUtils.cppcallback(0, null, 56);
    check(ZoUtils.voidRequests.size() == before, "texts without a named comma raise nothing");

    // An answer reaches the pending callback on the next tick, not inside the call.
    askYesNo("Continue?");
    check("3|5|Continue?".equals(last(ZoUtils.callbackRequests)), "yes/no asked: " + ZoUtils.callbackRequests);
    ZoUtils.cppcallback(1, "yes", 3);
    check(ZoUtils.voidRequests.size() == before, "not delivered inside cppcallback");
    tick(1.0f / 60);
    check("1000|answer 1,yes".equals(last(ZoUtils.voidRequests)), "delivered on the tick: " + ZoUtils.voidRequests);

    // A request made inside the callback, answered by the host at once, gets its answer.
    askYesNoThenAskAgain("Sure?");
    ZoUtils.cppcallback(1, "first", 3);
    ZoUtils.immediateAnswer = "second";
    tick(1.0f / 60);
    check("3|6|Again?".equals(last(ZoUtils.callbackRequests)), "asked again: " + ZoUtils.callbackRequests);
    check("1000|answer 1,first".equals(last(ZoUtils.voidRequests)), "first delivered: " + ZoUtils.voidRequests);
    tick(1.0f / 60);
    check("1000|answer 2,second".equals(last(ZoUtils.voidRequests)),
        "the answer given inside the callback is delivered: " + ZoUtils.voidRequests);

    System.out.println("ZoUtilsJniTest: " + checks + " checks passed");
  }
}
