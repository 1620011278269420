package zo.utils;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** The host class as a test stands it up: records what the native side asks of it. */
public final class ZoUtils {
  static {
    System.loadLibrary("tovira_jni_testing");
  }

  /** "code|text" of every cpp_actionvoid call. */
  public static final List<String> voidRequests = new ArrayList<>();
  /** "type|value|text" of every cpp_actionvoid_callback call. */
  public static final List<String> callbackRequests = new ArrayList<>();
  /** "code|text" of every cpp_action_retstring call. */
  public static final List<String> retRequests = new ArrayList<>();
  /** Answers of cpp_action_retstring by code; absent codes answer null. */
  public static final Map<Integer, String> retAnswers = new HashMap<>();
  /** cpp_action_retstring throws for this code. */
  public static int throwingCode = Integer.MIN_VALUE;
  /** When set, the next cpp_actionvoid_callback is answered at once with code 2 and this text. */
  public static String immediateAnswer = null;

  private ZoUtils() {}

  public static native void cppcallback(int code, String text, int type);

  public static native String javaActionRetString(int code);

  public static void cpp_actionvoid(int code, String text) {
    voidRequests.add(code + "|" + text);
  }

  public static void cpp_actionvoid_callback(int type, int value, String text) {
    callbackRequests.add(type + "|" + value + "|" + text);
    if (immediateAnswer != null) {
      final String answer = immediateAnswer;
      immediateAnswer = null;
      cppcallback(2, answer, type);
    }
  }

  public static String cpp_action_retstring(int code, String text) {
    retRequests.add(code + "|" + text);
    if (code == throwingCode) {
      throw new IllegalStateException("host failure");
    }
    return retAnswers.get(code);
  }
}
