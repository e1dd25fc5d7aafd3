package com.quillo.hosttest;

import com.quillo.host.HostCallLog;
import com.quillo.social.ParseManager;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

/** What the contract tests ask of the stand-in host from the Java side. */
public final class ContractProbe {
  private ContractProbe() {}

  /**
   * The public static methods of a host class as "name descriptor": the native ones, or
   * the others (without the program's main).
   */
  public static String[] staticMethods(String classPath, boolean natives) throws ClassNotFoundException {
    Class<?> cls = Class.forName(classPath.replace('/', '.'));
    List<String> found = new ArrayList<>();
    for (Method m : cls.getDeclaredMethods()) {
      int modifiers = m.getModifiers();
      if (!Modifier.isStatic(modifiers) || !Modifier.isPublic(modifiers)) continue;
      if (Modifier.isNative(modifiers) != natives) continue;
      if (!natives && m.getName().equals("main")) continue;
      found.add(m.getName() + " " + descriptor(m));
    }
    return found.toArray(new String[0]);
  }

  static String descriptor(Method m) {
    StringBuilder d = new StringBuilder("(");
    for (Class<?> p : m.getParameterTypes()) d.append(typeCode(p));
    return d.append(')').append(typeCode(m.getReturnType())).toString();
  }

  static String typeCode(Class<?> type) {
    if (type == void.class) return "V";
    if (type == boolean.class) return "Z";
    if (type == int.class) return "I";
    if (type == long.class) return "J";
    if (type == float.class) return "F";
    if (type == double.class) return "D";
    if (type.isArray()) return "[" + typeCode(type.getComponentType());
    return "L" + type.getName().replace('.', '/') + ";";
  }

  /** The newest call the core made into the host: class path, method, arguments. */
  public static String[] lastCall() {
    return HostCallLog.call(HostCallLog.count() - 1);
  }

  /** Sends the network time from a thread of the host's own and waits for that thread. */
  public static void answerFromHostThread(String time) throws InterruptedException {
    Thread worker = new Thread(() -> ParseManager.setNetworkTime(time), "host-worker");
    worker.start();
    worker.join();
  }

  /** A host method that throws. */
  public static void fail() {
    throw new IllegalStateException("the stand-in host failed on purpose");
  }
}
