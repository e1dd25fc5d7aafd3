package com.quillo.host;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;

/**
 * The calls the core made into the stand-in host, newest last: class path, method name
 * and each argument as text. Only the most recent calls are kept.
 */
public final class HostCallLog {
  static final int KEPT_CALLS = 1000;

  private static final ArrayDeque<String[]> calls = new ArrayDeque<>();

  private HostCallLog() {}

  public static synchronized void record(String classPath, String method, Object... arguments) {
    String[] call = new String[arguments.length + 2];
    call[0] = classPath;
    call[1] = method;
    for (int i = 0; i < arguments.length; ++i) call[i + 2] = String.valueOf(arguments[i]);
    if (calls.size() == KEPT_CALLS) calls.removeFirst();
    calls.addLast(call);
  }

  public static synchronized int count() {
    return calls.size();
  }

  /** The call at `index` (0 is the oldest kept), or an empty array when there is none. */
  public static synchronized String[] call(int index) {
    if (index < 0 || index >= calls.size()) return new String[0];
    List<String[]> list = new ArrayList<>(calls);
    return list.get(index).clone();
  }

  public static synchronized void clear() {
    calls.clear();
  }
}
