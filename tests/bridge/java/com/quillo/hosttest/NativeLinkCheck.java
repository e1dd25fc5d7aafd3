package com.quillo.hosttest;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

/**
 * Loads the core library the way the host does and calls every native method the host
 * classes declare, so the JVM links each one by its JNI name to an export of the core.
 * Strings are passed as null and numbers as 1; the game loop gets a short headless run
 * that writes into the folder given after --writable. Exits 1 when one does not link.
 */
public final class NativeLinkCheck {
  static final String[] HOST_CLASSES = {
    "com.quillo.social.ParseManager", "com.quillo.social.SocialManager", "com.quillo.Scorvia.Scorvia",
    "com.quillo.Scorvia.ParseReceiver", "com.quillo.social.ScorviaApplication", "com.util.VungleHelper",
  };

  private NativeLinkCheck() {}

  public static void main(String[] args) throws Exception {
    String[] gameLoopArguments = {"--headless", "--frames", "3"};
    if (args.length == 2 && args[0].equals("--writable")) {
      gameLoopArguments = new String[] {"--headless", "--frames", "3", "--writable", args[1]};
    }
    System.loadLibrary("scorvia");
    int linked = 0;
    int failed = 0;
    for (String className : HOST_CLASSES) {
      for (Method m : Class.forName(className).getDeclaredMethods()) {
        if (!Modifier.isNative(m.getModifiers())) continue;
        try {
          Object answer = m.invoke(null, defaultArguments(m, gameLoopArguments));
          ++linked;
          if (answer != null) System.out.println(m.getName() + " -> " + answer);
        } catch (InvocationTargetException e) {
          ++failed;
          System.out.println("NOT LINKED " + className + "." + m.getName() + ": " + e.getCause());
        }
      }
    }
    System.out.println(linked + " natives linked, " + failed + " failed");
    System.exit(failed == 0 && linked > 0 ? 0 : 1);
  }

  static Object[] defaultArguments(Method m, String[] gameLoopArguments) {
    Class<?>[] types = m.getParameterTypes();
    Object[] values = new Object[types.length];
    for (int i = 0; i < types.length; ++i) {
      Class<?> t = types[i];
      if (t == int.class) values[i] = 1;
      else if (t == long.class) values[i] = 1L;
      else if (t == float.class) values[i] = 1.0f;
      else if (t == boolean.class) values[i] = false;
      else if (t == String[].class) values[i] = gameLoopArguments;
      else values[i] = null;
    }
    return values;
  }
}
