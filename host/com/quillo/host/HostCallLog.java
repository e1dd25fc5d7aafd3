package com.quillo.host;

import java.util.ArrayDeque;

/**
 * The calls the core made into the stand-in host, newest last: class path, method name
 * and each argument as text. Only the most recent calls are kept, and of a long argument
 * only its start, so the log stays small however long the game runs.
 */
public final class HostCallLog {
  static final int KEPT_CALLS = 1000;
  static final int KEPT_TEXT_LENGTH = 1000;

  private static final ArrayDeque<String[]> calls = new ArrayDeque<>();

  private HostCallLog() {}

  public static synchronized void record(String classPath, String method, Object... arguments) {
    String[] call = new String[arguments.length + 2];
    call[0] = classPath;
    call[1] = method;
    for (int i = 0; i < arguments.length; ++i) call[i + 2] = kept(String.valueOf(arguments[i]));
    if (calls.size() == KEPT_CALLS) calls.removeFirst();
    calls.addLast(call);
  }

  /** The text as kept: a long one is cut (never inside a surrogate pair) and says so. */
  static String kept(String text) {
    if (text.length() <= KEPT_TEXT_LENGTH) return text;
    int end = KEPT_TEXT_LENGTH;
    if (Character.isHighSurrogate(text.charAt(end - 1))) --end;
    return text.substring(0, end) + "... (" + text.length() + " chars)";
  }

  public static synchronized int count() {
    return calls.size();
  }

  /** The call at `index` (0 is the oldest kept), or an empty array when there is none. */
  public static synchronized String[] call(int index) {
    if (index < 0 || index >= calls.size()) return new String[0];
    int at = 0;
    for (String[] call : calls) {
      if (at++ == index) return call.clone();
    }
    return new String[0];
  }

  public static synchronized void clear() {
    calls.clear();
  }
}
